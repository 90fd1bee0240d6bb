#pragma once
// Authored data read by path from assets/: "Levels/Level_1" finds
// assets/Levels/Level_1.json (or .txt, or the exact name). Data assets load by
// path into typed objects that are shared for the rest of the run.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/DataAsset.h"

namespace engine {

class Resources {
public:
    // The file's text, or nothing (with no log line: callers decide what a miss means).
    static std::optional<std::string> LoadText(const std::string& path);
    static bool Exists(const std::string& path);
    // The file a path resolves to, or an empty path.
    static std::filesystem::path Resolve(const std::string& path);
    // The paths of the .json files directly in a folder, without the extension,
    // in name order; none for a missing folder.
    static std::vector<std::string> List(const std::string& folder);

    // The data asset at `path`, read on first use and the same object afterwards.
    // A missing or malformed file is logged (naming the file and the field) and
    // the asset keeps its editor defaults. Never null.
    template <class T>
    static T* Load(const std::string& path) {
        static_assert(std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T>);
        auto reset = [](DataAsset& a) { static_cast<T&>(a) = T(); };
        DataAsset* asset = FindAsset(
            path, typeid(T), [] { return std::make_unique<T>(); }, reset);
        return static_cast<T*>(asset);
    }
    // Forgets every loaded data asset (tests start from the authored values).
    static void UnloadAssets();
    // Releases what nothing references any more, where scenes change. Data assets
    // live for the run and templates are builders, so there is nothing to free yet.
    static void UnloadUnusedAssets() {}

private:
    using Factory = std::function<std::unique_ptr<DataAsset>()>;
    using Reset = void (*)(DataAsset&);
    static DataAsset* FindAsset(const std::string& path, const std::type_info& type, const Factory& make,
                                Reset reset);
};

}  // namespace engine
