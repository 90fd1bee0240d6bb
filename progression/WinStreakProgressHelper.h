#pragma once
// The win-streak widget of the level-start popup, the win screen and the
// level-failed popup: three crates with a "{0}/3" counter and a fill bar. It
// unlocks the streak, raises it after a win and empties it after a loss, with the
// crates' animations, sounds and analytics.
//
// Its state is worked out when it first becomes active (the popups call it as they
// open, before any Start would run), and at the latest on the first call.
#include <functional>
#include <string>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class WinStreakConfigSO;

namespace engine {
class Button;
class Text;
}  // namespace engine

class WinStreakProgressHelper : public engine::Behaviour {
public:
    static constexpr const char* INFO_POPUP = "WinStreakInfoPopup";
    static constexpr const char* UNLOCKS_AT_KEY = "Unlocks at Level ###";
    // Seconds from the unlocking's start to the unlocked look, and again to the first crate.
    static constexpr float UNLOCK_STEP = 0.8f;

    WinStreakConfigSO* winStreakConfigSO = nullptr;
    engine::Ref<engine::Button> infoButton;
    engine::Ref<engine::GameObject> infoButtonIcon;
    engine::Ref<engine::Animator> progressBarAnimator;
    engine::Ref<engine::Animator> cratesAnimator;
    engine::Ref<engine::Animator> winStreakAnimator;
    // The locked cover; its first child's animator plays "Unlocking".
    engine::Ref<engine::GameObject> lockedHolder;
    engine::Ref<engine::Text> unlocksAtText;
    bool showInfoButton = false;
    bool dontShowLockedState = false;
    bool logLevelStartEvent = false;

    int streakIndex = -1;
    int winStreakStatus = 0;  // WinStreakConfigSO::Status

    // Shows the index; with `handleUnlocking`, a streak unlocking from -1 runs its
    // unlocking (input held off until the first crate is in).
    void UpdateCrateState(bool handleUnlocking);
    void IncreaseCrateIndex();
    void ResetCrateIndex();
    // The win screen's sequence: show, raise, depart.
    void HandleWinStreak();
    // The level-failed popup's sequence: show, empty, depart, then `onFinished`.
    // False (and nothing scheduled) while the streak is locked.
    bool HandleLoseScreen(std::function<void()> onFinished);
    void WinStreakDeparting(std::function<void()> onFinished);
    void ButtonClicked_Info();

    // The unlocking has begun and its first crate is not in yet.
    bool IsUnlocking() const { return unlocking_; }

    void Awake() override;
    void OnDisable() override;

private:
    void Initialise();
    void PlayIdle(int index);
    void PlayStates(const std::string& crates, const std::string& fill);
    void UnlockedLook();
    // Raises the saved index by one and reports it; the index the widget shows after.
    int RaiseIndex();
    void FinishUnlocking();
    static void LogStreakEvent(const char* name, int streakLevel);
    static void LogStreakEvent(const char* name);

    bool initialised_ = false;
    bool unlocking_ = false;
    engine::Coroutine unlockSteps_[2];
};
