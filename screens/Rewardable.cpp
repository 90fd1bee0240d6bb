#include "screens/Rewardable.h"

#include "engine/Log.h"

void Rewardable::GiveReward(int amount) {
    engine::Log::Warning("[reward] " + name() + " cannot be granted (" + std::to_string(amount) + ")");
}

void Rewardable::GiveRewardAnimation(int, Position) {}

void Rewardable::GiveRewardAnimationFade(const std::string&, bool, Position, float) {}

std::string Rewardable::GetThumb(engine::Image*) { return {}; }
