#pragma once
// Anything the game can grant (coins, power-ups, lives, boosters' unlimited time):
// a data asset shared for the run. The granting itself belongs to each kind.
#include <string>

#include "engine/DataAsset.h"

class Rewardable : public engine::DataAsset {
public:
    // Grants `amount` of the item; the kinds that can be granted override it.
    virtual void GiveReward(int amount);
    // The item's display name (a translation key); the asset's name by default.
    virtual std::string GetName() const { return name(); }
};
