#pragma once
// The revive table: how far a revive drives the chains back (percentages of the
// path) and the price bands by level.
#include <vector>

#include "engine/DataAsset.h"

class Rewardable;

class ReviveDataSO : public engine::DataAsset {
public:
    static constexpr const char* ASSET_PATH = "Economy/ReviveData";

    struct ReviveDataInstance {
        int levelMin = 1;
        int levelMax = 1;
        int price = 0;
        Rewardable* item = nullptr;
        int secondRevivePrice = 0;
        int thirdPlusReviveIncrement = 0;
        void Read(engine::DataAssetReader& reader);
    };

    int percentBackwardLower = 20;   // a revive paid with a video
    int percentBackwardHigher = 35;  // a revive paid with coins, bought or free
    std::vector<ReviveDataInstance> reviveDataList = {
        {1, 30, 900, nullptr, 1500, 600},
        {31, 100, 1200, nullptr, 1900, 700},
        {101, 100000, 1500, nullptr, 2400, 900},
    };

    static ReviveDataSO* Get();
    // The first band with levelMin <= level <= levelMax, or null.
    const ReviveDataInstance* BandFor(int level) const;
    void Read(engine::DataAssetReader& reader) override;
};
