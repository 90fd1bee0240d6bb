#include "economy/LifeSO.h"

#include <algorithm>

#include "engine/PlayerPrefs.h"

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

int LifeSO::CurrentLives() {
    return engine::PlayerPrefs::GetInt(LIFE_AMOUNT_KEY, LivesConfig{}.maxLives);
}

void LifeSO::RemoveLife() {
    engine::PlayerPrefs::SetInt(LIFE_AMOUNT_KEY, std::max(CurrentLives() - 1, 0));
}
