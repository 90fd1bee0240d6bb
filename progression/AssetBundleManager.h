#pragma once
// The area bundles. For now only the bundle cache of the save folder is served:
// an area is present when its bundle of that version is in the cache (area 1 is
// built in); fetching bundles from the bundle address comes with the areas.
//
// A cached bundle is a JSON file AssetBundles/<Release|Development>/area<id>.v<version>:
//   { "assets": { "Area03": { "areaID": 3, "areaName": "Orchard" } } }
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/SingletonPattern.h"
#include "progression/Areas.h"

class AssetBundleManager : public SingletonPattern<AssetBundleManager> {
public:
    static constexpr const char* RELEASE_ADDRESS_SETTING = "ORBCHAIN_BUNDLE_ADDRESS";
    static constexpr const char* DEVELOPMENT_ADDRESS_SETTING = "ORBCHAIN_BUNDLE_DEV_ADDRESS";
    static constexpr const char* RELEASE_PATH = "/Android/Release/Areas/area";
    static constexpr const char* DEVELOPMENT_PATH = "/Android/Development/Areas/area";
    static constexpr std::uintmax_t MAX_BUNDLE_BYTES = 64 * 1024 * 1024;

    // Chosen when the manager is made: the development one in the development mode.
    std::string bundleAddress;
    bool developmentBundles = false;

    using AreaCallback = std::function<void(std::shared_ptr<const Area>)>;
    using Callback = std::function<void()>;
    // `areaID` is two digits ("03"). The callbacks come on a later frame.
    void DownloadArea(const std::string& areaID, unsigned version, AreaCallback successCallback,
                      Callback successCallbackDefaut, Callback failCallback);

    std::filesystem::path CachedBundlePath(const std::string& areaID, unsigned version) const;

    void Awake() override;

private:
    std::shared_ptr<const Area> LoadCachedArea(const std::string& areaID, unsigned version) const;
};
