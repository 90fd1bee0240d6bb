/*
 * Turns authored reward lines into items and starts their reward animation. Resolve swaps the
 * authored name for a rewardable through the caller's lookup.
 */
#include "screens/RewardItem.h"

#include "engine/DataAssetReader.h"
#include "engine/Log.h"

void RewardItem::GiveRewardAnimationFade(Rewardable::Position position, float scaleFactor) const {
    if (!item) {
        engine::Log::Warning("[reward] a reward line without an item shows nothing");
        return;
    }
    // A description replaces the number: amount 50 alone passes "50" with false, while any
    // description passes its own text with true.
    if (amountDescription.empty())
        item->GiveRewardAnimationFade(std::to_string(amount), false, position, scaleFactor);
    else
        item->GiveRewardAnimationFade(amountDescription, true, position, scaleFactor);
}

void RewardItem::Authored::Read(engine::DataAssetReader& r) {
    r.Field("reward", reward);
    r.Field("amount", amount);
    r.Field("amountDescription", amountDescription);
}

RewardItem RewardItem::Authored::Resolve(const std::function<Rewardable*(const std::string&)>& lookup) const {
    Rewardable* found = lookup ? lookup(reward) : nullptr;
    // A failed lookup still yields an item, with a null rewardable, which the animation call above
    // skips with a warning.
    if (!found) engine::Log::Error("[reward] '" + reward + "' names no rewardable");
    return RewardItem{found, amount, amountDescription};
}
