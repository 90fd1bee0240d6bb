#pragma once
// Authored data read by path from assets/: "Levels/Level_1" finds
// assets/Levels/Level_1.json (or .txt, or the exact name).
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Resources {
public:
    // The file's text, or nothing (with no log line: callers decide what a miss means).
    static std::optional<std::string> LoadText(const std::string& path);
    static bool Exists(const std::string& path);
    // The file a path resolves to, or an empty path.
    static std::filesystem::path Resolve(const std::string& path);
};

}  // namespace engine
