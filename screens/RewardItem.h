#pragma once
// One reward line of a product, an offer, a free prize or a chest: what is
// granted, how much, and an optional text shown instead of the number.
#include <functional>
#include <string>

#include "screens/Rewardable.h"

namespace engine {
class DataAssetReader;
}

struct RewardItem {
    Rewardable* item = nullptr;
    int amount = 0;
    std::string amountDescription;

    // Shows the line as a card through its item: the description when there is
    // one, else the amount as a number.
    void GiveRewardAnimationFade(Rewardable::Position position, float scaleFactor) const;

    // A line as authored in data: the rewardable by its reward name ("Coins",
    // "Life", "Bomb", ...), resolved once the rewardables are loaded.
    struct Authored {
        std::string reward;
        int amount = 0;
        std::string amountDescription;
        void Read(engine::DataAssetReader& reader);
        // The line with its rewardable; a name that `lookup` does not know gives
        // a line without an item, logged.
        RewardItem Resolve(const std::function<Rewardable*(const std::string&)>& lookup) const;
    };
};
