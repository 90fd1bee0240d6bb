#include "screens/Rewardable.h"

#include "engine/Log.h"

void Rewardable::GiveReward(int amount) {
    engine::Log::Warning("[reward] " + name() + " cannot be granted yet (" + std::to_string(amount) + ")");
}
