#pragma once
// Anything the game can grant: a data asset shared for the run. A grant is two
// steps: GiveReward changes and saves the player's state, then (when the grant
// is to be seen) one of the two animations shows it. The animations never touch
// the state, so a grant cut short by a scene change loses nothing.
#include <optional>
#include <string>

#include "engine/DataAsset.h"
#include "engine/Math.h"

namespace engine {
class Image;
}

class Rewardable : public engine::DataAsset {
public:
    using Position = std::optional<engine::Vector3>;

    // Grants `amount` (a count, or minutes for the time-limited kinds) and saves it.
    virtual void GiveReward(int amount);
    // Shows the grant as a flight into the header. The position is accepted and unused.
    virtual void GiveRewardAnimation(int amount, Position position = {});
    // Shows the grant in place as a rising card (at `position`, else at the next
    // registered card position); kinds that live in the header fly there instead.
    // `amount` is the text to show; with `hasDescription` false it is a number
    // and the card writes "x" before it.
    virtual void GiveRewardAnimationFade(const std::string& amount, bool hasDescription, Position position,
                                         float scaleFactor);
    // The icon's sprite; `parentHolder` is the image about to show it.
    virtual std::string GetThumb(engine::Image* parentHolder);
    // The reward's name, also the key of its named header flight.
    virtual std::string GetName() const { return name(); }
    // The grey icon's sprite; empty for kinds that have none.
    virtual std::string GetThumbGray() { return {}; }
};
