#include "screens/CurrencyProgressionSO.h"

#include "engine/DataAssetReader.h"

void CurrencyProgressionSO::SetProgressionRemote(std::vector<CurrencyProgressionCoins> newList) {
    coinsProgressionData = std::move(newList);
}

void CurrencyProgressionSO::CurrencyProgressionCoins::Read(engine::DataAssetReader& r) {
    r.Field("levelMin", levelMin);
    r.Field("levelMax", levelMax);
    r.Field("currencyMin", currencyMin);
    r.Field("currencyMax", currencyMax);
    r.Field("numberOfDivisions", numberOfDivisions);
}

void CurrencyProgressionSO::Read(engine::DataAssetReader& r) { r.Field("coinsProgressionData", coinsProgressionData); }
