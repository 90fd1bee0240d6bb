#include "economy/BoosterUnlimitedSO.h"

#include "engine/DataAssetReader.h"

void BoosterUnlimitedSO::Read(engine::DataAssetReader& r) {
    r.Field("boosterID", boosterID);
}
