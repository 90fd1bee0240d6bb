#pragma once
// One pre-play booster slot of the level-start and level-failed popups: locked
// (a tap shows its tooltip), unlocking (an animation that ends in free unlimited
// minutes), empty (a tap opens "BuyBoostersPopup"), owned (a tap selects it for
// the next level), or in timed unlimited use.
//
// The host popup hears BoosterUnlocking() once when a slot's unlock begins and
// BoosterUnlocked() once when it ends. An unlock cut short by the popup closing
// also reports BoosterUnlocked() (nothing is waiting on a closed popup) and
// plays again, with BoosterUnlocking(), at the popup's next opening; the booster
// stays "unlocking" in the store until the animation has ended.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class BoosterDataSO;
class BoosterUnlimitedSO;
class MissionsBoostersHelperBase;
class TooltipHelper;

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class PrePlayBoosterHelper : public engine::Behaviour {
public:
    enum class BoosterState { NONE_AMOUNT = 0, SOME_AMOUNT = 1, SELECTED = 2, LOCKED = 3 };
    static constexpr const char* BUY_BOOSTERS_POPUP = "BuyBoostersPopup";
    static constexpr const char* LEVEL_FAILED_POPUP = "LevelFailedPopup";
    static constexpr const char* MISSIONS_BOOSTERS_POPUP = "MissionsBoostersPopup";
    static constexpr const char* UNLOCK_STATE = "Unlock";
    static constexpr float UNLOCK_ANIMATION_DELAY = 0.35f;  // game time

    // --- editor references ---
    BoosterDataSO* boosterDataSO = nullptr;
    BoosterUnlimitedSO* unlimitedBoosterDataSO = nullptr;
    engine::Ref<engine::Image> boosterIcon;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::GameObject> frameDefault, frameSelected, frameLocked, iconBackground;
    engine::Ref<engine::GameObject> amountIconHolder, plusIconHolder, lockedIconHolder, selectedIconHolder;
    engine::Ref<TooltipHelper> tooltip;
    engine::Ref<engine::GameObject> timerHolder;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::GameObject> helpfulHolder;
    // The slot sits in the gameplay scene's level-failed popup.
    bool gameplayScene = false;
    bool unlockingTutorialEvent = false;
    std::string unlockingTutEventName;
    int unlimitedBoosterOnUnlockingDurationInMinutes = 10;

    // --- state ---
    int currentAmount = 0;
    int isLocked = -1;
    BoosterState state = BoosterState::NONE_AMOUNT;
    // This booster was just bought: the next opening shows it selected.
    bool shouldRefreshBoosterState = false;
    // The unlock animation queued for the next opening.
    std::function<void()> actionUnlockingOnOpen;
    bool unlimitedBoosterActive = false;
    bool isHelpful = false;
    engine::Ref<MissionsBoostersHelperBase> missionsBoosterHelperRef;
    bool isInitialized = false;
    // The one locked-item tooltip that may show at a time, over all slots.
    static inline engine::Ref<TooltipHelper> currentActiveTooltip;

    // Set-up; the first host given is bound to the booster (and runs its countdown).
    void Init(MissionsBoostersHelperBase* host);
    // On each opening of the host popup.
    void RefreshState(bool helpful);
    // 2 unlimited use, 1 selected, 0 otherwise.
    int GetBoosterUsingStatus() const;
    void CheckUnlimitedBoosterOnPause(bool pause);
    void CheckToSaveTimerOnDisable();
    void OnUnlimitedBoosterStatusChanged(bool active);
    void RefreshTimerText(const std::string& text);
    // The unlock animation's event.
    void AnimEvent_UnlockBooster();
    void ButtonClicked_Interact();
    void OnBoosterAmountChanged(BoosterDataSO* booster);
    void SetState(BoosterState newState);
    // The unlock animation is playing (or waiting its 0.35 s).
    bool UnlockInProgress() const { return unlockInProgress_; }
    // The booster is bound to this slot.
    bool ShowsBooster() const;

    void Awake() override;
    // The popup opens again: a countdown stopped while it was closed resumes with that time
    // subtracted, and one granted meanwhile is restored.
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBoosterUnlocked();
    engine::Routine UnlockAnimation();
    void ShowCount();
    void SetIcon(bool gray);
    void ShowTooltip();
    engine::ScopedConnection amountChanged_;
    bool unlockInProgress_ = false;
    // The host has heard BoosterUnlocking() and not yet BoosterUnlocked().
    bool hostToldUnlocking_ = false;
};
