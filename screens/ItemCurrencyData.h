#pragma once
// The currency kind ("Coins" in the remote reward lists). Whatever its name, its
// grant is coins: stars are never granted through a rewardable.
#include <string>

#include "screens/Rewardable.h"

class ItemCurrencyData : public Rewardable {
public:
    std::string name;  // the currency's name
    std::string icon, iconGray;

    // Saves the coins ahead of their flight when the scene has a header, else
    // adds them to the stored "TotalCoins" at once.
    void GiveReward(int amount) override;
    void GiveRewardAnimation(int amount, Position position = {}) override;
    // Coins never show as a card: they always fly into the header.
    void GiveRewardAnimationFade(const std::string& amount, bool hasDescription, Position position,
                                 float scaleFactor) override;
    std::string GetThumb(engine::Image* parentHolder) override;
    std::string GetName() const override { return name; }
    std::string GetThumbGray() override { return iconGray; }

    // For the currency named "coins" (any case): adds to the header's balance at once.
    void AddAmount(int amount);

    void Read(engine::DataAssetReader& reader) override;
};
