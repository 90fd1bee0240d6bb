/*
 * Keeps the scene's dispatcher in `instance` and lands a life at once: GainLives plays the
 * header's life animation with a haptic tap, then runs the callback within the same call.
 */
#include "screens/RewardsDispatcherController.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "screens/HeaderController.h"
#include "sdk/Haptics.h"

void RewardsDispatcherController::Awake() {
    instance = this;
}

void RewardsDispatcherController::OnDestroy() {
    // Clears only its own registration, so a dispatcher that woke later and replaced this one
    // stays registered.
    if (instance.get() == this) instance.reset();
}

void RewardsDispatcherController::GainLives(float /*initialDelay*/, bool /*disableInput*/,
                                            std::function<void()> OnComplete) {
    OnLivesCompletedVisual();
    if (OnComplete) OnComplete();
}

void RewardsDispatcherController::GainRewardFade(std::optional<engine::Vector3> /*spawnPosition*/,
                                                 const std::string& rewardIcon, const std::string& rewardAmount,
                                                 bool hasDescription, float /*scaleFactor*/) {
    engine::Log::Info(fmt::format("[reward] card {} {}", rewardIcon, hasDescription ? rewardAmount : "x" + rewardAmount));
}

// A hidden or absent header skips both the animation and the haptic; GainLives still runs its
// callback.
void RewardsDispatcherController::OnLivesCompletedVisual() {
    HeaderController* header = HeaderController::Instance();
    if (!header || !header->IsVisible()) return;
    header->ShowLifeRewardFullAnimation(0);
    sdk::Haptics::PlayPreset(sdk::Haptics::Preset::RigidImpact);
}
