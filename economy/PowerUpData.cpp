#include "economy/PowerUpData.h"

#include "engine/DataAssetReader.h"

void PowerUpData::Read(engine::DataAssetReader& r) {
    r.Field("ID", ID);
    r.Field("name", name);
    r.Field("description", description);
    r.Field("icon", icon);
    r.Field("iconGray", iconGray);
    r.Field("unlocksOnLevel", unlocksOnLevel);
    r.Field("priceInGold", priceInGold);
    r.Field("initialAmount", initialAmount);
    r.Field("priceForSecondOffer", priceForSecondOffer);
    r.Field("amountForSecondOffer", amountForSecondOffer);
    r.Field("priceForThirdOffer", priceForThirdOffer);
    r.Field("amountForThirdOffer", amountForThirdOffer);
}
