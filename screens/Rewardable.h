#pragma once
// Anything the game can grant (coins, power-ups, lives, boosters' unlimited time):
// a data asset shared for the run. Each kind grants itself and shows its grant;
// the showing never changes the player's state. Sprites are names.
#include <optional>
#include <string>

#include "engine/DataAsset.h"
#include "engine/Math.h"

namespace engine {
class Image;
}

class Rewardable : public engine::DataAsset {
public:
    // Grants `amount` of the item (a count, or minutes for the timed kinds) and
    // saves it before returning; the kinds that can be granted override it.
    virtual void GiveReward(int amount);
    // Shows the grant as a flight into the header.
    virtual void GiveRewardAnimation(int amount, std::optional<engine::Vector3> position);
    // Shows the grant in place as a rising card; `amountText` is a number unless
    // `hasDescription`. Kinds that live in the header fly there instead.
    virtual void GiveRewardAnimationFade(const std::string& amountText, bool hasDescription,
                                         std::optional<engine::Vector3> position, float scaleFactor);
    // The icon; `parentHolder` is the image about to show it.
    virtual std::string GetThumb(engine::Image* parentHolder);
    // The item's display name (a translation key); the asset's name by default.
    virtual std::string GetName() const { return name(); }
    // The grey icon; empty for kinds without one.
    virtual std::string GetThumbGray() { return {}; }
};
