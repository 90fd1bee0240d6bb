/*
 * Loads the revive settings asset and finds the price band that covers a level.
 */
#include "economy/ReviveDataSO.h"

#include "engine/DataAssetReader.h"
#include "engine/Resources.h"

ReviveDataSO* ReviveDataSO::Get() { return engine::Resources::Load<ReviveDataSO>(ASSET_PATH); }

const ReviveDataSO::ReviveDataInstance* ReviveDataSO::BandFor(int level) const {
    // Both ends of a band are inclusive and the first match wins: with bands 1 to 10 and 10 to 20,
    // level 10 gets the first. A level outside them gives null, which callers must handle.
    for (auto& band : reviveDataList)
        if (band.levelMin <= level && level <= band.levelMax) return &band;
    return nullptr;
}

void ReviveDataSO::ReviveDataInstance::Read(engine::DataAssetReader& r) {
    r.Field("levelMin", levelMin);
    r.Field("levelMax", levelMax);
    r.Field("price", price);
    r.Field("secondRevivePrice", secondRevivePrice);
    r.Field("thirdPlusReviveIncrement", thirdPlusReviveIncrement);
}

void ReviveDataSO::Read(engine::DataAssetReader& r) {
    r.Field("percentBackwardLower", percentBackwardLower);
    r.Field("percentBackwardHigher", percentBackwardHigher);
    r.Field("reviveDataList", reviveDataList);
}
