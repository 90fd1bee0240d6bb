/*
 * Answers requests for an area from bundle files on disk. The release or development choice made
 * in Awake selects the cache folder, so Awake must run before a request. A request reads and
 * checks the file at once, then posts the outcome to the main thread, where either the success
 * callbacks or the failure callback run. Any failed check yields a null area, which is what marks
 * failure.
 */
#include "progression/AssetBundleManager.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/FirstSceneController.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Settings.h"

using engine::Log;

void AssetBundleManager::Awake() {
    SingletonPattern::Awake();
    if (!IsTheInstance()) return;
    developmentBundles = FirstSceneController::debugModeEnabled;
    bundleAddress = developmentBundles ? engine::Settings::Get(DEVELOPMENT_ADDRESS_SETTING, DEVELOPMENT_PATH)
                                       : engine::Settings::Get(RELEASE_ADDRESS_SETTING, RELEASE_PATH);
}

// Area "03" at version 2 in release mode maps to AssetBundles/Release/area03.v2, so another
// version is another file and an older one is not picked up in its place.
std::filesystem::path AssetBundleManager::CachedBundlePath(const std::string& areaID, unsigned version) const {
    return engine::Application::persistentDataPath() / "AssetBundles" /
           (developmentBundles ? "Development" : "Release") / ("area" + areaID + ".v" + std::to_string(version));
}

std::shared_ptr<const Area> AssetBundleManager::LoadCachedArea(const std::string& areaID, unsigned version) const {
    const auto path = CachedBundlePath(areaID, version);
    // The error_code overloads report file system trouble without throwing; a path that cannot be
    // examined counts as not cached.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Warning(fmt::format("[bundles] area {} v{} is not in the bundle cache", areaID, version));
        return nullptr;
    }
    // Checked before parsing, so an oversized file is not read into memory. If the size cannot be
    // read, file_size returns the largest value and the file is refused here too.
    if (std::filesystem::file_size(path, ec) > MAX_BUNDLE_BYTES) {
        Log::Error(fmt::format("[bundles] {} is larger than a bundle may be", path.string()));
        return nullptr;
    }
    std::ifstream in(path);
    // With exceptions off, malformed JSON comes back as a discarded value, which the next check
    // catches.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    const std::string assetName = "Area" + areaID;
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("assets") || !doc["assets"].is_object()) {
        Log::Error(fmt::format("[bundles] {} is not a bundle", path.string()));
        return nullptr;
    }
    const auto& assets = doc["assets"];
    if (!assets.contains(assetName) || !assets[assetName].is_object()) {
        Log::Error(fmt::format("[bundles] {} holds no asset {}", path.string(), assetName));
        return nullptr;
    }
    const auto& a = assets[assetName];
    auto area = std::make_shared<Area>();
    area->areaID = a.value("areaID", 0);
    area->areaName = a.contains("areaName") && a["areaName"].is_string() ? a["areaName"].get<std::string>() : "";
    // The id inside must match the one asked for, in two-digit form: 3 becomes "03". A bundle
    // without an id reads as 0, becomes "00" and is refused unless "00" was requested.
    if (fmt::format("{:02d}", area->areaID) != areaID) {
        Log::Error(fmt::format("[bundles] {} carries area {}, not {}", path.string(), area->areaID, areaID));
        return nullptr;
    }
    return area;
}

void AssetBundleManager::DownloadArea(const std::string& areaID, unsigned version, AreaCallback successCallback,
                                      Callback successCallbackDefaut, Callback failCallback) {
    Log::Info(fmt::format("[bundles] area {} v{} from {}{}", areaID, version, bundleAddress, areaID));
    // The closure holds a shared pointer, so the area outlives this call until the callbacks have
    // run.
    auto area = LoadCachedArea(areaID, version);
    // As a download would, the answer comes on a later frame.
    engine::PostToMainThread([area, successCallback = std::move(successCallback),
                              successCallbackDefaut = std::move(successCallbackDefaut),
                              failCallback = std::move(failCallback)] {
        if (!area) {
            if (failCallback) failCallback();
            return;
        }
        // The callback that takes the area goes first, so the plain one can rely on its work being
        // done. Either may be empty.
        if (successCallback) successCallback(area);
        if (successCallbackDefaut) successCallbackDefaut();
    });
}
