/*
 * Turns a reward amount in minutes into unlimited use of the booster it refers to, and borrows
 * that booster's name and grey icon for display. Granting and animating are separate calls: the
 * animations change no saved time.
 */
#include "economy/BoosterUnlimitedSO.h"

#include "economy/BoosterDataSO.h"
#include "engine/DataAssetReader.h"
#include "engine/Log.h"
#include "screens/RewardsDispatcherController.h"

void BoosterUnlimitedSO::GiveReward(int amount) {
    if (!boosterRef) {
        engine::Log::Warning("[reward] " + name() + " names no booster; nothing granted");
        return;
    }
    // The booster counts in seconds: an amount of 15 grants 900.
    boosterRef->GiveReward_Unlimited(amount * 60);
}

void BoosterUnlimitedSO::GiveRewardAnimation(int amount, Position) {
    // Without a dispatcher the animation is skipped. The amount is shown as it stands, in minutes.
    if (RewardsDispatcherController* dispatcher = RewardsDispatcherController::Current())
        dispatcher->GainReward(GetName(), icon, std::to_string(amount), true, {});
}

void BoosterUnlimitedSO::GiveRewardAnimationFade(const std::string& amount, bool hasDescription, Position position,
                                                 float scaleFactor) {
    if (RewardsDispatcherController* dispatcher = RewardsDispatcherController::Current())
        dispatcher->GainRewardFade(position, icon, amount, hasDescription, scaleFactor);
}

// Falls back to the asset's own name when no booster is set.
std::string BoosterUnlimitedSO::GetName() const { return boosterRef ? boosterRef->name : name(); }

std::string BoosterUnlimitedSO::GetThumbGray() { return boosterRef ? boosterRef->iconGray : std::string(); }

void BoosterUnlimitedSO::Read(engine::DataAssetReader& r) {
    r.Field("boosterRef", boosterRef);
    r.Field("icon", icon);
}
