#include "engine/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/Application.h"

namespace engine {

std::filesystem::path Resources::Resolve(const std::string& path) {
    // Paths come from code and data; never let one climb out of assets/.
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') return {};
    const auto& root = Application::assetsPath();
    for (const char* ext : {".json", ".txt", ""}) {
        auto p = root / (path + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

bool Resources::Exists(const std::string& path) { return !Resolve(path).empty(); }

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto p = Resolve(path);
    if (p.empty()) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace engine
