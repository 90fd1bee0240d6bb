/*
 * Drives a booster slot through its states, with SetState as the place where the state and the
 * visible parts change together. Init binds the slot to its booster and reads the lock verdict,
 * and RefreshState then picks the look at each opening, running an unlock that Init queued. Taps,
 * the animation event and the unlimited-use callbacks move the state in between. While unlimited
 * use is active or an unlock is playing, taps and refreshes leave the slot alone.
 */
#include "economy/PrePlayBoosterHelper.h"

#include <fmt/format.h>

#include "core/SoundManager.h"
#include "core/TooltipHelper.h"
#include "economy/BoosterDataSO.h"
#include "economy/BoosterUnlimitedSO.h"
#include "economy/BuyBoostersPopupHelper.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/MissionsBoostersHelperBase.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"
#include "screens/TutorialController.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

void PrePlayBoosterHelper::Awake() {
    // The listener holds a Ref and tests it at each click, so it does not rely on the raw pointer
    // of the slot.
    if (engine::Button* b = button.get())
        b->onClick.AddListener([self = engine::Ref<PrePlayBoosterHelper>(this)] {
            if (self) self->ButtonClicked_Interact();
        });
    amountChanged_ = BuyBoostersPopupHelper::OnBoosterAmountChanged.Connect(
        this, [this](BoosterDataSO* booster) { OnBoosterAmountChanged(booster); });
}

// --- set-up and opening ---------------------------------------------------------------------

void PrePlayBoosterHelper::Init(MissionsBoostersHelperBase* host) {
    if (!boosterDataSO) {
        engine::Log::Warning(fmt::format("[booster] slot '{}' has no booster", gameObject()->name()));
        return;
    }
    // Binding happens once, for the first host. RefreshState calls Init(nullptr) later to read the
    // lock and count again, and that leaves the binding as it is.
    if (host && !missionsBoosterHelperRef) {
        missionsBoosterHelperRef = host;
        boosterDataSO->AssignSlotAndInit(this, host);
    }
    isInitialized = true;
    // Unlimited use has its own look, set by OnUnlimitedBoosterStatusChanged; going on would
    // replace it with the count or the lock.
    if (unlimitedBoosterActive) return;
    // The callback only queues the unlock. It runs in the next RefreshState, so the animation
    // starts when the popup opens and not during set-up.
    isLocked = boosterDataSO->IfPrePlayBoosterIsLocked([this] { actionUnlockingOnOpen = [this] { OnBoosterUnlocked(); }; });
    if (isLocked == BoosterDataSO::UNLOCKED) {
        SetIcon(false);
        ShowCount();
        SetState(currentAmount > 0 ? BoosterState::SOME_AMOUNT : BoosterState::NONE_AMOUNT);
    } else if (isLocked == BoosterDataSO::UNLOCKING) {
        // The animation plays at the opening; until then a tap shows the tooltip.
        SetState(BoosterState::LOCKED);
        SetIcon(true);
        // OnBoosterUnlocked checks the same flag, so the host is told once whichever of the two
        // comes first.
        if (!hostToldUnlocking_) {
            hostToldUnlocking_ = true;
            if (MissionsBoostersHelperBase* h = missionsBoosterHelperRef.get()) h->BoosterUnlocking();
        }
    } else {
        SetIcon(true);
        SetState(BoosterState::LOCKED);
    }
}

// The order of the checks matters: a queued unlock goes before a purchase, and both before the
// plain refresh from the count.
void PrePlayBoosterHelper::RefreshState(bool helpful) {
    isHelpful = helpful;
    if (unlimitedBoosterActive || !boosterDataSO) return;
    if (actionUnlockingOnOpen) {
        // The action is moved out and the member cleared before the call, so it runs once and
        // anything queued during the call is kept.
        std::function<void()> unlock = std::move(actionUnlockingOnOpen);
        actionUnlockingOnOpen = nullptr;
        unlock();
        return;
    }
    if (unlockInProgress_) return;
    // With a purchase that takes the count from 0 to 3, Init shows 3 and sets SOME_AMOUNT, then
    // the slot is moved on to SELECTED.
    if (shouldRefreshBoosterState) {
        Init(nullptr);
        shouldRefreshBoosterState = false;
        if (!unlimitedBoosterActive) SetState(BoosterState::SELECTED);
        return;
    }
    if (isLocked == BoosterDataSO::LOCKED) return;
    ShowCount();
    SetState(currentAmount > 0 ? BoosterState::SOME_AMOUNT : BoosterState::NONE_AMOUNT);
}

void PrePlayBoosterHelper::ShowCount() {
    currentAmount = boosterDataSO->GetPrePlayBoosterAmount();
    if (engine::Text* t = amountText.get()) t->text = std::to_string(currentAmount);
}

void PrePlayBoosterHelper::SetIcon(bool gray) {
    if (engine::Image* i = boosterIcon.get()) i->sprite = gray ? boosterDataSO->iconGray : boosterDataSO->icon;
}

// Unlimited use is tested first because it also sets the state to SELECTED, which would otherwise
// give 1.
int PrePlayBoosterHelper::GetBoosterUsingStatus() const {
    if (unlimitedBoosterActive) return 2;
    return state == BoosterState::SELECTED ? 1 : 0;
}

void PrePlayBoosterHelper::SetState(BoosterState newState) {
    state = newState;
    const bool locked = newState == BoosterState::LOCKED;
    const bool chosen = newState == BoosterState::SELECTED;
    // A locked slot leaves the default and selected frames as they were; the next unlocked state
    // sets both again.
    if (!locked) {
        Show(frameDefault, !chosen);
        Show(frameSelected, chosen);
    }
    Show(plusIconHolder, newState == BoosterState::NONE_AMOUNT);
    Show(amountIconHolder, newState == BoosterState::SOME_AMOUNT);
    Show(selectedIconHolder, chosen);
    Show(helpfulHolder, !locked && !chosen && isHelpful);
    Show(frameLocked, locked);
    Show(lockedIconHolder, locked);
    Show(iconBackground, !locked);
    // The booster is told on each call, even if the state did not change, so its selection follows
    // the slot.
    if (boosterDataSO) boosterDataSO->ToggleSelectedState(chosen);
}

// --- taps -----------------------------------------------------------------------------------

void PrePlayBoosterHelper::ButtonClicked_Interact() {
    if (unlimitedBoosterActive || unlockInProgress_ || !boosterDataSO) return;
    switch (state) {
        case BoosterState::NONE_AMOUNT: {
            MenuManager* menus = MenuManager::Instance();
            Menu* popup = menus ? menus->GetMenu(BUY_BOOSTERS_POPUP) : nullptr;
            auto* seller = popup ? popup->gameObject()->GetComponent<BuyBoostersPopupHelper>() : nullptr;
            // The seller is looked up before the current popup is closed, so a failed lookup
            // leaves the player where they were.
            if (!seller) {
                engine::Log::Warning(fmt::format("[booster] no '{}' to buy {} from", BUY_BOOSTERS_POPUP,
                                                 boosterDataSO->name));
                return;
            }
            seller->AssignBoosterData(boosterDataSO);
            menus->CloseMenu(gameplayScene ? LEVEL_FAILED_POPUP : MISSIONS_BOOSTERS_POPUP);
            menus->OpenPopUpMenu(popup);
            break;
        }
        case BoosterState::SOME_AMOUNT:
            SetState(BoosterState::SELECTED);
            break;
        case BoosterState::SELECTED:
            SetState(BoosterState::SOME_AMOUNT);
            break;
        case BoosterState::LOCKED: {
            // A tooltip that is already showing is not restarted, and the return also skips the
            // click sound.
            TooltipHelper* mine = tooltip.get();
            if (mine && currentActiveTooltip.get() == mine && mine->gameObject()->activeSelf() &&
                mine->TooltipActive())
                return;
            ShowTooltip();
            break;
        }
    }
    SoundManager::PlaySound(Sounds::BUTTON_CLICK);
}

void PrePlayBoosterHelper::ShowTooltip() {
    if (TooltipHelper* open = currentActiveTooltip.get(); open && open != tooltip.get())
        open->gameObject()->SetActive(false);
    TooltipHelper* mine = tooltip.get();
    if (!mine) return;
    mine->gameObject()->SetActive(true);
    mine->SetTooltipActive(true);
    mine->TooltipDeparting();
    currentActiveTooltip = mine;
}

// Only marks the slot; the new count is read at the next RefreshState.
void PrePlayBoosterHelper::OnBoosterAmountChanged(BoosterDataSO* booster) {
    if (booster && booster == boosterDataSO) shouldRefreshBoosterState = true;
}

// --- unlock ---------------------------------------------------------------------------------

void PrePlayBoosterHelper::OnBoosterUnlocked() {
    SetIcon(true);
    SetState(BoosterState::LOCKED);
    // Set before the coroutine starts, so taps and refreshes are refused during the delay as well
    // as during the animation.
    unlockInProgress_ = true;
    if (!hostToldUnlocking_) {
        hostToldUnlocking_ = true;
        if (MissionsBoostersHelperBase* h = missionsBoosterHelperRef.get()) h->BoosterUnlocking();
    }
    if (unlockingTutorialEvent && !unlockingTutEventName.empty())
        TutorialController::LogFirebaseEvent(unlockingTutEventName);
    StartCoroutine(UnlockAnimation());
}

engine::Routine PrePlayBoosterHelper::UnlockAnimation() {
    co_await engine::WaitForSeconds(UNLOCK_ANIMATION_DELAY);
    engine::Transform* child = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    engine::Animator* animator = child ? child->gameObject()->GetComponent<engine::Animator>() : nullptr;
    // The clip is checked first because the unlock ends only when AnimEvent_UnlockBooster is
    // called, either by the clip or by the fallback below.
    if (animator && animator->GetClipLength(UNLOCK_STATE)) {
        animator->Play(UNLOCK_STATE);
        co_return;
    }
    // No animation to end the unlock: it ends now, or the popup's Play would wait for good.
    engine::Log::Warning(fmt::format("[booster] slot '{}' has no \"{}\" animation; unlocked at once",
                                     gameObject()->name(), UNLOCK_STATE));
    AnimEvent_UnlockBooster();
}

void PrePlayBoosterHelper::AnimEvent_UnlockBooster() {
    // An event that arrives with no unlock in progress, such as after OnDisable cleared the flag,
    // must not grant the reward.
    if (!unlockInProgress_ || !boosterDataSO) return;
    unlockInProgress_ = false;
    SetIcon(false);
    ShowCount();
    SetState(BoosterState::SELECTED);
    boosterDataSO->UnlockPrePlayBooster();
    isLocked = BoosterDataSO::UNLOCKED;
    hostToldUnlocking_ = false;
    if (MissionsBoostersHelperBase* h = missionsBoosterHelperRef.get()) h->BoosterUnlocked();
    // The grant is in seconds: the default 10 minutes become 600.
    boosterDataSO->GiveReward_Unlimited(unlimitedBoosterOnUnlockingDurationInMinutes * 60);
}

bool PrePlayBoosterHelper::ShowsBooster() const {
    return isInitialized && boosterDataSO && boosterDataSO->prePlayBoosterSlot.get() == this;
}

// An active countdown is resumed; if the slot is not in unlimited use but the booster has seconds
// left, binding again picks it up.
void PrePlayBoosterHelper::OnEnable() {
    if (!ShowsBooster()) return;
    if (unlimitedBoosterActive)
        boosterDataSO->ResumeTimer();
    else if (boosterDataSO->UnlimitedSecondsLeft() > 0)
        boosterDataSO->AssignSlotAndInit(this, missionsBoosterHelperRef.get());
}

void PrePlayBoosterHelper::OnDisable() {
    // The countdown's routine ends with the popup: it is saved, to resume at the next opening.
    if (unlimitedBoosterActive && ShowsBooster()) boosterDataSO->StopAndSaveTimer();
    if (!unlockInProgress_) return;
    // Closed before the animation ended: it plays again at the next opening.
    unlockInProgress_ = false;
    actionUnlockingOnOpen = [this] { OnBoosterUnlocked(); };
    // Cleared so the replay reports its start again, keeping the host's started and ended calls in
    // pairs.
    hostToldUnlocking_ = false;
    if (MissionsBoostersHelperBase* h = missionsBoosterHelperRef.get()) h->BoosterUnlocked();
}

// --- unlimited use --------------------------------------------------------------------------

void PrePlayBoosterHelper::OnUnlimitedBoosterStatusChanged(bool active) {
    // Stored first because RefreshState returns at once while the flag is set. When unlimited use
    // ends, that call replaces SELECTED with the state for the owned count.
    unlimitedBoosterActive = active;
    if (active) {
        SetState(BoosterState::SELECTED);
        if (engine::Image* i = boosterIcon.get(); i && unlimitedBoosterDataSO) i->sprite = unlimitedBoosterDataSO->icon;
        Show(timerHolder, true);
        return;
    }
    if (boosterDataSO) SetIcon(false);
    Show(timerHolder, false);
    RefreshState(false);
}

void PrePlayBoosterHelper::RefreshTimerText(const std::string& text) {
    if (engine::Text* t = timerText.get()) t->text = text;
}

void PrePlayBoosterHelper::CheckUnlimitedBoosterOnPause(bool pause) {
    if (!unlimitedBoosterActive || !boosterDataSO) return;
    if (pause)
        boosterDataSO->StopAndSaveTimer();
    else
        boosterDataSO->ResumeTimer();
}

void PrePlayBoosterHelper::CheckToSaveTimerOnDisable() {
    // Only the slot the booster is bound to: another popup may have taken it over since.
    if (ShowsBooster()) boosterDataSO->CheckToSaveTimerOnDisable();
}
