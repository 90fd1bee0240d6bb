#include "economy/LifeSO.h"

#include "engine/DataAssetReader.h"

void LifeSO::LivesConfig::Read(engine::DataAssetReader& r) {
    r.Field("maxLives", maxLives);
    r.Field("lifeRefillDuration", lifeRefillDuration);
    r.Field("watchVideoMultiHeartsReward", watchVideoMultiHeartsReward);
    r.Field("priceListPerLifeNumber", priceListPerLifeNumber);
}

void LifeSO::Read(engine::DataAssetReader& r) {
    r.Field("currentLives", currentLives);
    r.Field("config", config);
}
