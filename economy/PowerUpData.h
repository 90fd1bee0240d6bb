#pragma once
// One owned item: a power-up used from the footer in play (bomb 1, colour bomb 6,
// freeze 7, and the reward-only fireball and dragon fire), or, through
// BoosterDataSO, a pre-play booster. Its texts, icons, unlock level and the
// prices of its three offers are data; its count lives in the stores, so every
// screen reads the same number. As a rewardable, a grant adds to the count.
#include <string>

#include "screens/Rewardable.h"

class PowerUpData : public Rewardable {
public:
    int ID = 0;
    std::string name;         // also the translation key; compared literally
    std::string description;  // translation key
    std::string icon, iconGray;
    int unlocksOnLevel = 1;
    int priceInGold = 0;
    // Power-ups: granted when the power-up unlocks; boosters: owned before any count is stored.
    int initialAmount = 0;
    int priceForSecondOffer = 0;
    int amountForSecondOffer = 0;
    int priceForThirdOffer = 0;
    int amountForThirdOffer = 0;

    const std::string& Name() const { return name; }
    // Adds to the owned count (a power-up's stored "booster_" + ID + "_number").
    virtual void AddAmount(int amount);

    void GiveReward(int amount) override;
    // Flies the icon and "x" amount into place through the scene's dispatcher.
    void GiveRewardAnimation(int amount, Position position = {}) override;
    void GiveRewardAnimationFade(const std::string& amount, bool hasDescription, Position position,
                                 float scaleFactor) override;
    std::string GetThumb(engine::Image* parentHolder) override;
    std::string GetName() const override { return name; }
    std::string GetThumbGray() override { return iconGray; }

    void Read(engine::DataAssetReader& reader) override;
};
