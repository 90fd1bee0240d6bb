#pragma once
// The revive offer's tuning: how far a revive rewinds the chains and the price
// bands by level.
#include <vector>

#include "engine/DataAsset.h"

class Rewardable;

class ReviveDataSO : public engine::DataAsset {
public:
    static constexpr const char* ASSET_PATH = "Economy/ReviveData";
    // The shared asset.
    static ReviveDataSO* Get();

    struct ReviveDataInstance {
        int levelMin = 1;
        int levelMax = 1;
        int price = 0;
        Rewardable* item = nullptr;
        int secondRevivePrice = 0;
        int thirdPlusReviveIncrement = 0;
        void Read(engine::DataAssetReader& reader);
    };

    int percentBackwardLower = 20;
    int percentBackwardHigher = 35;
    std::vector<ReviveDataInstance> reviveDataList = {
        {1, 30, 900, nullptr, 1500, 600},
        {31, 100, 1200, nullptr, 1900, 700},
        {101, 100000, 1500, nullptr, 2400, 900},
    };

    // The first band with levelMin <= level <= levelMax, or null.
    const ReviveDataInstance* BandFor(int level) const;
    void Read(engine::DataAssetReader& reader) override;
};
