#pragma once
// The areas the player builds, in order (the record of area n at index n - 1),
// and the area assets loaded from their bundles this run.
#include <memory>
#include <string>
#include <vector>

#include "core/LocalizationDataSO.h"
#include "engine/DataAsset.h"

struct AreaData {
    std::string areaName;
    int areaID = 0;
    int version = 0;  // the area bundle's version
    std::vector<LocalizationDataSO> localizationData;

    AreaData() = default;
    AreaData(std::string areaName_, int areaID_, int version_, std::vector<LocalizationDataSO> localizationData_)
        : areaName(std::move(areaName_)), areaID(areaID_), version(version_),
          localizationData(std::move(localizationData_)) {}
    bool operator==(const AreaData&) const = default;
};

// An area's content as its bundle carries it.
struct Area {
    enum class AreaState { Locked = 0, Active = 1, Finished = 2 };
    int areaID = 0;
    std::string areaName;
};

class Areas : public engine::DataAsset {
public:
    static constexpr const char* ASSET_PATH = "Progression/Areas";

    std::vector<AreaData> areasData = {
        {"Meadow", 1, 1, {{"en", "Sunny Meadow"}, {"de", "Sonnige Wiese"}}},
        {"Harbour", 2, 1, {{"en", "Old Harbour"}, {"de", "Alter Hafen"}}},
        {"Canyon", 3, 1, {{"en", "Red Canyon"}, {"de", "Rote Schlucht"}}},
        {"Glacier", 4, 1, {{"en", "Blue Glacier"}, {"de", "Blauer Gletscher"}}},
    };
    std::vector<std::shared_ptr<const Area>> loadedAreas;

    // Keeps a downloaded area unless one with its id is loaded already.
    void AddArea(std::shared_ptr<const Area> area);
};
