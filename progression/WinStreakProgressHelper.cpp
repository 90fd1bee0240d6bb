/*
 * Shows the player's win streak and changes it. The widget keeps its own copy of the streak's
 * index and status, taken from the config once by Initialise, and writes changes back through the
 * config, saving right after each one. The win and lose sequences are timers on this widget that
 * show the current crate, change the index and then play the departure. The first unlocking is a
 * separate two-step sequence that holds input; its flag tells whether the second step or OnDisable
 * has to end it and give input back.
 */
#include "progression/WinStreakProgressHelper.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/FirebaseAnalyticsManager.h"
#include "core/LanguageHelper.h"
#include "core/SoundManager.h"
#include "core/Timer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/LevelController.h"
#include "progression/WinStreakAnimEvents.h"
#include "progression/WinStreakConfigSO.h"
#include "screens/InputHold.h"
#include "screens/MenuManager.h"

using S = WinStreakConfigSO;

void WinStreakProgressHelper::Awake() { Initialise(); }

// The flag is set before the work because UpdateCrateState, called further down, comes back here
// and must return at once.
void WinStreakProgressHelper::Initialise() {
    if (initialised_) return;
    initialised_ = true;
    if (!winStreakConfigSO) winStreakConfigSO = S::Get();
    winStreakStatus = winStreakConfigSO->GetWinStreakStatus();
    winStreakConfigSO->LoadIndex();
    streakIndex = winStreakConfigSO->winStreakIndex;

    // Only the first marker is replaced: a minimum level of 12 gives "Unlocks at Level 12", and a
    // translation without the marker is shown as it is.
    const std::string caption = [&] {
        std::string text = LanguageHelper::GetTranslation(UNLOCKS_AT_KEY);
        const auto at = text.find("###");
        if (at != std::string::npos) text.replace(at, 3, std::to_string(winStreakConfigSO->MinUnlockedLevel()));
        return text;
    }();
    const bool coverStays = winStreakStatus == S::LOCKED || (winStreakStatus == S::UNLOCKING && streakIndex == -1);
    if (lockedHolder) lockedHolder->SetActive(coverStays);
    if (coverStays && unlocksAtText) unlocksAtText->text = caption;

    if (winStreakStatus != S::LOCKED) {
        if (infoButton) infoButton->onClick.AddListener([this] { ButtonClicked_Info(); });
        if (logLevelStartEvent) LogStreakEvent("Streak_On_Level_Start", streakIndex);
        UpdateCrateState(false);
    } else if (dontShowLockedState) {
        if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
        if (lockedHolder) lockedHolder->SetActive(false);
    }
}

void WinStreakProgressHelper::UpdateCrateState(bool handleUnlocking) {
    Initialise();
    // Index -1 marks a streak not yet started. Setting it to 0 below keeps a second call from
    // starting the steps again, and while they run the idle state is not played over them.
    if (winStreakStatus == S::UNLOCKING && handleUnlocking && streakIndex == -1 && !unlocking_) {
        unlocking_ = true;
        // Balanced by one Release, either in the second step or in FinishUnlocking.
        InputHold::Acquire();
        winStreakConfigSO->ForceSetIndex(0);
        winStreakConfigSO->SaveIndex();
        streakIndex = 0;
        // Both delays count from now, so the look changes after 0.8 seconds and the first crate
        // fills after 1.6.
        unlockSteps_[0] = Timer::Schedule(this, UNLOCK_STEP, [this] { UnlockedLook(); });
        unlockSteps_[1] = Timer::Schedule(this, 2 * UNLOCK_STEP, [this] {
            // Cleared first, so a later OnDisable finds nothing to finish and does not release
            // input a second time.
            unlocking_ = false;
            // The cover has faded by now; gone, it keeps no clicks from the info button.
            if (lockedHolder) lockedHolder->SetActive(false);
            IncreaseCrateIndex();
            InputHold::Release();
        });
    } else if (!unlocking_) {
        PlayIdle(streakIndex);
    }
    if (!showInfoButton) {
        if (infoButton) infoButton->gameObject()->SetActive(false);
        if (infoButtonIcon) infoButtonIcon->SetActive(false);
    }
}

void WinStreakProgressHelper::UnlockedLook() {
    PlayIdle(0);
    if (lockedHolder && lockedHolder->transform()->childCount() > 0) {
        if (auto* cover = lockedHolder->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>())
            cover->Play("Unlocking");
    }
    SoundManager::PlaySound(Sounds::WIN_STREAK_UNLOCK);
    winStreakStatus = S::UNLOCKED;
}

void WinStreakProgressHelper::OnDisable() {
    // The unlocking's steps die with this widget (its popup closed, its scene left):
    // the streak still starts at its first crate and input comes back.
    if (unlocking_) FinishUnlocking();
}

// Reaches the end state of the two steps at once, without their animation or sound.
void WinStreakProgressHelper::FinishUnlocking() {
    unlocking_ = false;
    // Without the cancel, the second step could still raise the index and release input again.
    for (auto& step : unlockSteps_) Timer::Cancel(this, step);
    winStreakStatus = S::UNLOCKED;
    if (lockedHolder) lockedHolder->SetActive(false);
    if (streakIndex == 0) RaiseIndex();
    InputHold::Release();
}

int WinStreakProgressHelper::RaiseIndex() {
    winStreakConfigSO->IncreaseIndex();
    winStreakConfigSO->SaveIndex();
    streakIndex = winStreakConfigSO->winStreakIndex;
    LogStreakEvent("Streak_Increase", streakIndex);
    return streakIndex;
}

void WinStreakProgressHelper::IncreaseCrateIndex() {
    Initialise();
    if (streakIndex == S::MAX_INDEX) {
        PlayIdle(S::MAX_INDEX);
        LogStreakEvent("Streak_Increase_Full");
        return;
    }
    if (winStreakConfigSO->winStreakIndex < 0) {
        // A win before the streak was ever shown unlocked: it opens at 0, with no
        // crate filled and nothing to report as a raise.
        winStreakConfigSO->ForceSetIndex(0);
        winStreakConfigSO->SaveIndex();
        streakIndex = 0;
        PlayIdle(0);
        return;
    }
    // Going from 1 to 2 plays "Crate_1-2" and "Fill_1-2".
    const int i = RaiseIndex();
    PlayStates(fmt::format("Crate_{}-{}", i - 1, i), fmt::format("Fill_{}-{}", i - 1, i));
    SoundManager::PlaySound(Sounds::WIN_STREAK_INCREASE);
}

void WinStreakProgressHelper::ResetCrateIndex() {
    Initialise();
    if (streakIndex == 0) {
        PlayIdle(0);
        LogStreakEvent("Streak_Lose_Empty");
        return;
    }
    // Read before the reset overwrites it, since the lost index picks the animation: 2 plays
    // "CrateLosing_2-0".
    const int lost = winStreakConfigSO->winStreakIndex;
    winStreakConfigSO->ResetIndex();
    winStreakConfigSO->SaveIndex();
    streakIndex = 0;
    if (lost <= 0) {
        // Never unlocked: there were no crates to lose.
        PlayIdle(0);
        LogStreakEvent("Streak_Lose_Empty");
        return;
    }
    streakIndex = lost;
    PlayStates(fmt::format("CrateLosing_{}-0", lost), fmt::format("FillLosing_{}-0", lost));
    SoundManager::PlaySound(Sounds::WIN_STREAK_EMPTY);
    LogStreakEvent("Streak_Empty");
}

// The three delays count from this call, so the old crate is seen for about 0.6 seconds before the
// raise, and the departure starts 1.76 seconds after that.
void WinStreakProgressHelper::HandleWinStreak() {
    Initialise();
    if (winStreakStatus == S::LOCKED) return;
    Timer::Schedule(this, 0.285f, [this] { UpdateCrateState(false); });
    Timer::Schedule(this, 0.9f, [this] { IncreaseCrateIndex(); });
    Timer::Schedule(this, 2.66f, [this] { WinStreakDeparting(nullptr); });
}

bool WinStreakProgressHelper::HandleLoseScreen(std::function<void()> onFinished) {
    Initialise();
    // On false `onFinished` is dropped, so the caller has to carry on by itself.
    if (winStreakStatus == S::LOCKED) return false;
    // Emptying a filled streak gets 1.75 seconds before the departure, an empty one 0.75, both
    // counted from the reset at 0.85.
    const float departAt = streakIndex > 0 ? 2.6f : 1.6f;
    Timer::Schedule(this, 0.1f, [this] { UpdateCrateState(false); });
    Timer::Schedule(this, 0.85f, [this] { ResetCrateIndex(); });
    Timer::Schedule(this, departAt, [this, onFinished = std::move(onFinished)] { WinStreakDeparting(onFinished); });
    return true;
}

// The callback comes 0.4 seconds into the departure, which puts it 3 or 2 seconds after
// HandleLoseScreen was called; the win screen passes none.
void WinStreakProgressHelper::WinStreakDeparting(std::function<void()> onFinished) {
    if (winStreakAnimator) winStreakAnimator->Play("Departing");
    if (onFinished) Timer::Schedule(this, 0.4f, std::move(onFinished));
}

void WinStreakProgressHelper::ButtonClicked_Info() {
    if (auto* menus = MenuManager::Instance()) menus->OpenPopUpMenu(INFO_POPUP);
    SoundManager::PlaySound(Sounds::BUTTON_CLICK);
}

void WinStreakProgressHelper::PlayIdle(int index) {
    // An index of -1 (never unlocked) shows as no crate filled.
    const int shown = std::clamp(index, 0, S::MAX_INDEX);
    // PlayStates does not touch the counter, so the idle state sets its number separately.
    PlayStates(fmt::format("Crate_{}-Idle", shown), fmt::format("Fill_{}-Idle", shown));
    if (cratesAnimator)
        if (auto* counter = cratesAnimator->GetComponent<WinStreakAnimEvents>()) counter->ShowValue(shown);
}

void WinStreakProgressHelper::PlayStates(const std::string& crates, const std::string& fill) {
    if (cratesAnimator) cratesAnimator->Play(crates);
    if (progressBarAnimator) progressBarAnimator->Play(fill);
}

void WinStreakProgressHelper::LogStreakEvent(const char* name, int streakLevel) {
    FirebaseAnalyticsManager::Instance()->LogEventMulti(
        name, {{"level", LevelController::GetCurrentLevel()}, {"streak_level", streakLevel}});
}

void WinStreakProgressHelper::LogStreakEvent(const char* name) {
    FirebaseAnalyticsManager::Instance()->LogEventMulti(name, {{"level", LevelController::GetCurrentLevel()}});
}
