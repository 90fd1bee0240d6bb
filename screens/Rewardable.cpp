/*
 * Holds the fallbacks for a kind that overrides nothing: granting only logs a warning and changes
 * no balance, both animations do nothing, and the icon name is empty.
 */
#include "screens/Rewardable.h"

#include "engine/Log.h"

void Rewardable::GiveReward(int amount) {
    engine::Log::Warning("[reward] " + name() + " cannot be granted yet (" + std::to_string(amount) + ")");
}

void Rewardable::GiveRewardAnimation(int /*amount*/, std::optional<engine::Vector3> /*position*/) {}

void Rewardable::GiveRewardAnimationFade(const std::string& /*amountText*/, bool /*hasDescription*/,
                                         std::optional<engine::Vector3> /*position*/, float /*scaleFactor*/) {}

std::string Rewardable::GetThumb(engine::Image* /*parentHolder*/) { return {}; }
