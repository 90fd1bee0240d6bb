#include "economy/LifeSO.h"

#include <algorithm>

#include "engine/DataAssetReader.h"
#include "engine/PlayerPrefs.h"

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

int LifeSO::CurrentLives() { return engine::PlayerPrefs::GetInt(LIFE_AMOUNT, MAX_LIVES); }

void LifeSO::RemoveLife() { engine::PlayerPrefs::SetInt(LIFE_AMOUNT, std::max(CurrentLives() - 1, 0)); }
