#pragma once
// The revive table: how far a revive drives the chains back (percentages of the
// path) and the price bands by level.
#include <vector>

#include "engine/DataAsset.h"

class ReviveDataSO : public engine::DataAsset {
public:
    static constexpr const char* ASSET_PATH = "Economy/ReviveData";

    struct ReviveDataInstance {
        int levelMin = 0;
        int levelMax = 0;
        int price = 0;
        int secondRevivePrice = 0;
        int thirdPlusReviveIncrement = 0;
        void Read(engine::DataAssetReader& reader);
    };

    int percentBackwardLower = 20;   // a revive paid with a video
    int percentBackwardHigher = 35;  // a revive paid with coins, bought or free
    std::vector<ReviveDataInstance> reviveDataList;

    static ReviveDataSO* Get();
    void Read(engine::DataAssetReader& reader) override;
};
