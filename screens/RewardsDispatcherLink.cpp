// The map-entry link (the won star, then the won coins) and the spent stars.
#include <algorithm>

#include <fmt/format.h>

#include "core/Timer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "progression/EventMissionsControllerGameplay.h"
#include "screens/RewardHeader.h"
#include "screens/RewardsDispatcherController.h"
#include "screens/TutorialController.h"

namespace {
constexpr const char* BUILD_PHASE = "Tut_BuildSystem";
constexpr const char* TUTORIAL_END = "TutorialEnd_CurrentLevel";
}  // namespace

// One action is kept: a new one replaces the old, and it stays after running, so each later finish
// calls it again.
void RewardsDispatcherController::AssignActionOnFinishedRewarding(Continuation DoAction) {
    engine::Log::Info("[ajde] AssignActionOnFinishedRewarding " + gameObject()->name());
    DoActionOnEventFinished = std::move(DoAction);
}

void RewardsDispatcherController::OnEventFinishedRewarding(bool skipped) {
    engine::Log::Info(fmt::format("[ajde] OnEventFinishedRewarding {} skipped {}", gameObject()->name(), skipped));
    if (DoActionOnEventFinished) DoActionOnEventFinished(skipped);
}

// Ends in one of three ways: the build tutorial takes over and the finish action is not called;
// adding is off and it runs with true; or the stars, then any coins, are gained and it runs with
// false. The argument is ignored.
void RewardsDispatcherController::CheckRewarding(bool) {
    engine::Log::Info("[ajde] CheckRewarding " + gameObject()->name());
    if (!TutorialController::CheckIfPhaseCompleted(BUILD_PHASE) && engine::PlayerPrefs::HasKey(TUTORIAL_END)) {
        // The build tutorial takes this visit over and the chain stops here. Nothing
        // flies, so the header shows the saved balances at once rather than the
        // ones from before the level.
        engine::Log::Info("[tut] the build phase starts for a player who finished the tutorial before it");
        if (RewardHeader* header = RewardHeader::Current()) {
            header->AddStar_RefreshTextOnly();
            header->Coins_RefreshTextOnly();
        }
        Timer::Schedule(this, 0.1f, [] { TutorialController::InitializePhaseManually(BUILD_PHASE); });
        return;
    }
    if (!EventMissionsControllerGameplay::canAddToTarget) {
        // This runs the finish action inside the CheckRewarding call, so the action has to be
        // assigned beforehand.
        OnEventFinishedRewarding(true);
        return;
    }
    RewardHeader* header = RewardHeader::Current();
    // Without a header the coins count as 0, which picks the stars-only way below.
    const int coins = header ? header->CoinsToBeAddedOnSceneLoaded() : 0;
    if (coins > 0) {
        // Each step starts from the callback of the one before it, so the coins wait until
        // GainStars calls back. The amount is captured here, so a change during the star step does
        // not alter it.
        Timer::Schedule(this, 0.15f, [this, coins] {
            GainStars(false, [this, coins] {
                Timer::Schedule(this, 0, [this, coins] {
                    GainCoins(std::to_string(coins), false,
                              [this] { Timer::Schedule(this, 0, [this] { OnEventFinishedRewarding(false); }); });
                });
            });
        });
        return;
    }
    Timer::Schedule(this, 0, [this] {
        GainStars(false, [this] { Timer::Schedule(this, 0.25f, [this] { OnEventFinishedRewarding(false); }); });
    });
}

// The completion goes through a Timer on both ways, so the caller gets it alike whether or not
// stars fly.
void RewardsDispatcherController::SpendStars(engine::Transform* destination, int count, float delay,
                                             Action OnCompleted, Action OnSingleStarCompleted) {
    RewardAnimation* entry = SpendRewardAnimation("stars");
    if (count <= 0 || !entry || !destination) {
        // Nothing leaves the header: the caller goes on at the next frame.
        if (count > 0) engine::Log::Warning("[reward] no spend flight for the stars or no destination");
        Timer::Schedule(this, 0, [OnCompleted] {
            if (OnCompleted) OnCompleted();
        });
        return;
    }
    // The first star leaves at once; its copy tells the template's timing.
    GenericRewardHelper* first = entry->origin ? MakeCopy(*entry) : nullptr;
    // With a move of 0.8 s, a delay of 0.2 s and three stars, the last leaves at 0.4 s and the
    // completion is due at 1.2 s. A negative delay counts as 0 in this sum; without a first copy
    // only the delays add up.
    const float total = first ? first->GetTotalMovingDuration() : 0;
    StartCoroutine(SpendStarsCoroutine(first, destination, count, delay, std::move(OnSingleStarCompleted)));
    Timer::Schedule(this, total + std::max(delay, 0.0f) * static_cast<float>(count - 1), [OnCompleted] {
        if (OnCompleted) OnCompleted();
    });
}

// Takes its parameters by value and the objects as Refs, because the coroutine goes on after
// SpendStars has returned and a raw pointer could by then be stale.
engine::Routine RewardsDispatcherController::SpendStarsCoroutine(engine::Ref<GenericRewardHelper> first,
                                                                 engine::Ref<engine::Transform> destination, int count,
                                                                 float delay, Action OnSingleStarCompleted) {
    RewardAnimation* entry = SpendRewardAnimation("stars");
    for (int i = 0; i < count; ++i) {
        GenericRewardHelper* helper = i == 0 ? first.get()
                                             : (entry && entry->origin && destination ? MakeCopy(*entry) : nullptr);
        if (helper)
            helper->Init(false, entry->origin->position(), destination->position(),
                         GenericRewardHelper::MiddlePoint::DOWN_LEFT, 0, OnSingleStarCompleted);
        // Runs even when no copy could be made, so the header loses one star per pass, as each
        // star leaves rather than when it lands.
        if (RewardHeader* header = RewardHeader::Current()) header->RemoveStars(1);
        co_await engine::WaitForSeconds(delay);
    }
}
