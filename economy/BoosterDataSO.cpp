#include "economy/BoosterDataSO.h"

#include "engine/DataAssetReader.h"
#include "engine/PlayerPrefs.h"

int BoosterDataSO::GetPrePlayBoosterAmount() const {
    return engine::PlayerPrefs::GetInt(AmountKey(ID), initialAmount);
}

void BoosterDataSO::ChangePrePlayBoosterAmount(int delta) {
    engine::PlayerPrefs::SetInt(AmountKey(ID), GetPrePlayBoosterAmount() + delta);
}

void BoosterDataSO::Read(engine::DataAssetReader& r) {
    r.Field("name", name);
    r.Field("ID", ID);
    r.Field("amountToSpawn", amountToSpawn);
    r.Field("initialAmount", initialAmount);
}
