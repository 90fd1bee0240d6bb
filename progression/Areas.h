#pragma once
// The areas the player builds, in order (area n at index n - 1), and the area
// assets loaded from their bundles this run.
#include <memory>
#include <string>
#include <vector>

#include "engine/DataAsset.h"

struct AreaData {
    std::string areaName;
    int areaID = 0;
    int version = 0;  // the bundle version
    void Read(engine::DataAssetReader& reader);
};

// An area's content as its bundle carries it.
struct Area {
    enum class AreaState { Locked = 0, Active = 1, Finished = 2 };
    int areaID = 0;
    std::string areaName;
};

class Areas : public engine::DataAsset {
public:
    static constexpr const char* ASSET_PATH = "Areas/Areas_Data";

    std::vector<AreaData> areasData;
    std::vector<std::shared_ptr<const Area>> loadedAreas;

    // Keeps a downloaded area unless one with its id is loaded already.
    void AddArea(std::shared_ptr<const Area> area);

    void Read(engine::DataAssetReader& reader) override;
};
