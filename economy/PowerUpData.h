#pragma once
// One power-up or pre-play booster: its id, texts, icons, unlock level and the
// prices of its three purchase offers.
#include <string>

#include "screens/Rewardable.h"

class PowerUpData : public Rewardable {
public:
    int ID = 0;
    std::string name;         // translation key
    std::string description;  // translation key
    std::string icon, iconGray;
    int unlocksOnLevel = 1;
    int priceInGold = 0;
    int initialAmount = 0;
    int priceForSecondOffer = 0;
    int amountForSecondOffer = 0;
    int priceForThirdOffer = 0;
    int amountForThirdOffer = 0;

    std::string GetName() const override { return name; }
    void Read(engine::DataAssetReader& reader) override;
};
