/*
 * Maps asset paths to files under the assets folder, reads their text, and builds and caches typed
 * data assets from JSON. Exists, LoadText and FindAsset find their file through Resolve, while
 * List applies the same path check to folders. FindAsset fills a new asset through a
 * DataAssetReader and puts it back to its defaults if any error was collected. The cache owns the
 * assets, so pointers from FindAsset must not be used after UnloadAssets.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/Application.h"
#include "engine/DataAssetReader.h"
#include "engine/Log.h"

namespace engine {

std::filesystem::path Resources::Resolve(const std::string& path) {
    // Paths come from code and data; never let one climb out of assets/.
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') return {};
    const auto& root = Application::assetsPath();
    // The first match wins: with both Level_1.json and Level_1.txt present, "Level_1" finds the
    // .json. The empty extension comes last and serves paths that already name the whole file.
    for (const char* ext : {".json", ".txt", ""}) {
        auto p = root / (path + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

std::vector<std::string> Resources::List(const std::string& folder) {
    std::vector<std::string> out;
    if (folder.empty() || folder.find("..") != std::string::npos || folder.front() == '/') return out;
    std::error_code ec;
    // A missing folder sets ec, which ends the loop before its first pass.
    for (auto it = std::filesystem::directory_iterator(Application::assetsPath() / folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec))
            out.push_back(folder + "/" + it->path().stem().string());
    }
    // Directory iteration has no specified order. The sort is by characters, so "Level_10" comes
    // before "Level_2".
    std::sort(out.begin(), out.end());
    return out;
}

bool Resources::Exists(const std::string& path) {
    return !Resolve(path).empty();
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto p = Resolve(path);
    if (p.empty()) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// --- data assets -------------------------------------------------------------

namespace {
struct LoadedAsset {
    std::unique_ptr<DataAsset> asset;
    const std::type_info* type;
};
std::map<std::string, LoadedAsset, std::less<>>& Assets() {
    static std::map<std::string, LoadedAsset, std::less<>> assets;
    return assets;
}
}  // namespace

void Resources::UnloadAssets() {
    Assets().clear();
}

DataAsset* Resources::FindAsset(const std::string& path, const std::type_info& type, const Factory& make,
                                Reset reset) {
    auto& assets = Assets();
    if (auto it = assets.find(path); it != assets.end()) {
        // The match is exact: an asset loaded as a derived type and asked for as its base goes on
        // to the error below.
        if (*it->second.type == type) return it->second.asset.get();
        // Asked for as another type: a fault of the caller, not of the file.
        Log::Error(fmt::format("[assets] '{}' is loaded as another type; a default one stands in", path));
        std::string key = path + "#" + type.name();
        if (auto other = assets.find(key); other != assets.end()) return other->second.asset.get();
        auto& entry = assets[key] = LoadedAsset{make(), &type};
        return entry.asset.get();
    }

    // Stored before reading, so assets that refer to each other resolve to one object.
    auto& entry = assets[path] = LoadedAsset{make(), &type};
    // The asset sits on the heap, so this pointer holds even if reading it adds more entries to
    // the map.
    DataAsset* asset = entry.asset.get();
    auto name = std::filesystem::path(path).filename().string();
    asset->name_ = name;
    asset->path_ = path;

    auto file = Resolve(path);
    auto text = file.empty() ? std::nullopt : LoadText(path);
    if (!text) {
        Log::Error(fmt::format("[assets] No data asset at '{}'; its editor defaults are used", path));
        return asset;
    }
    std::vector<std::string> errors;
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        errors.push_back(fmt::format("{}: not valid JSON ({})", file.string(), e.what()));
    }
    // A failed parse leaves json null; testing errors first avoids a second message about the same
    // file.
    if (errors.empty() && !json.is_object())
        errors.push_back(
            fmt::format("{}: the asset must be a JSON object, not {}", file.string(), json.type_name()));
    if (errors.empty()) {
        DataAssetReader reader(json, file.string());
        asset->Read(reader);
        errors = reader.errors();
        // Unknown fields only warn; they do not cause the reset below.
        for (const auto& member : reader.UnreadMembers())
            Log::Warning(fmt::format("[assets] {}: field '{}' is not part of the asset; it is ignored",
                                     file.string(), member));
    }
    if (!errors.empty()) {
        for (const auto& e : errors)
            Log::Error(fmt::format("[assets] {}", e));
        Log::Error(fmt::format("[assets] '{}' keeps its editor defaults", path));
        // Resets the object in place instead of replacing it, so pointers already handed out stay
        // valid. The assignment can overwrite the name and path too, hence they are set again.
        reset(*asset);
        asset->name_ = name;
        asset->path_ = path;
    }
    return asset;
}

}  // namespace engine
