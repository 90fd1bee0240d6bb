#pragma once
// The list of areas the player builds: the record of area n is at index n - 1.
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

class Areas : public engine::DataAsset {
public:
    std::vector<AreaData> areasData = {
        {"Meadow", 1, 1, {{"en", "Sunny Meadow"}, {"de", "Sonnige Wiese"}}},
        {"Harbour", 2, 1, {{"en", "Old Harbour"}, {"de", "Alter Hafen"}}},
        {"Canyon", 3, 1, {{"en", "Red Canyon"}, {"de", "Rote Schlucht"}}},
        {"Glacier", 4, 1, {{"en", "Blue Glacier"}, {"de", "Blauer Gletscher"}}},
    };
};
