/*
 * Runs one power-up button of the level footer, from its lock and count badge to the click and the
 * use. SetUp decides after a short delay whether the button is locked, open or due for its unlock
 * animation. A click spends a freeze at once, while a bomb or colour bomb is only loaded into the
 * cannon and is counted when BallShooter reports the shot. Uses come off the stored count in
 * Brovik::Utils, except while unlimitedActive is set, when only the level's own counters grow. The
 * badge is redrawn from that stored count, so a change to it must go through Brovik::Utils.
 */
#include "level/FooterBooster.h"

#include <fmt/format.h>

#include "chain/GameState.h"
#include "core/BrovikUtils.h"
#include "core/TooltipHelper.h"
#include "data/AppStateData.h"
#include "economy/PowerUpData.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "level/BallShooter.h"
#include "level/BuyPowerUpGameplayPopupHelper.h"
#include "level/LevelAnalytics.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "level/MissionsHandler.h"
#include "level/PowerUpsFooterGameplayHelper.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"
#include "screens/TutorialController.h"
#include "screens/TutorialEvents.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

// --- set-up ---------------------------------------------------------------------------

void FooterBooster::Awake() {
    if (!button) button = GetComponent<engine::Button>();
    if (engine::Button* b = button.get()) {
        // Clicks are off until BallShooter_OnDragonShow turns them on.
        b->interactable = false;
        // Nothing removes this listener in OnDestroy, so it holds a Ref and does nothing once the
        // booster is gone.
        b->onClick.AddListener([self = engine::Ref<FooterBooster>(this)] {
            if (self) self->OnClick();
        });
    }
    if (powerUpData) {
        boosterID = powerUpData->ID;
        activeIcon = powerUpData->icon;
        inactiveIcon = powerUpData->iconGray;
    }
    gameplayPausedByPowerUp = false;
    cannonShoot_ = BallShooter::OnCannonShoot.Connect(this, [this](Sphere* s) { BallShooter_OnCannonShoot(s); });
    missionStatus_ =
        MissionsHandler::OnMissionStatus.Connect(this, [this](bool done) { MissionsHandler_OnMissionStatus(done); });
    // Every change of the stored count in the level (a use, a purchase, a pickup, a revive reward).
    countChanged_ = Brovik::Utils::onBoosterNumberChanged.Connect(this, [this](int id) {
        // The event reports changes of every power-up, so the ID picks out this button's own. A
        // locked button keeps its badge hidden.
        if (id == boosterID && !isLocked) ShowAmount(Brovik::Utils::GetBoosterNumber(boosterID));
    });
}

// This connection follows the enabled state, while those made in Awake last until OnDestroy, so a
// disabled button still keeps its count up to date.
void FooterBooster::OnEnable() {
    dragonShow_ = BallShooter::OnDragonShow.Connect(this, [this] { BallShooter_OnDragonShow(); });
}

void FooterBooster::OnDisable() {
    dragonShow_.Disconnect();
}

void FooterBooster::OnDestroy() {
    cannonShoot_.Disconnect();
    missionStatus_.Disconnect();
    countChanged_.Disconnect();
}

void FooterBooster::Start() {
    StartCoroutine(SetUp());
}

engine::Routine FooterBooster::SetUp() {
    bombEquipped = false;
    const int level = LevelController::GetCurrentLevel();
    // Real time, so the set-up also finishes while the time scale is 0.
    co_await engine::WaitForSecondsRealtime(SET_UP_DELAY);
    if (!powerUpData) co_return;
    const bool unlocked = Brovik::Utils::IsPowerUpUnlocked(boosterID);
    // With unlocksOnLevel at 5 and no stored unlock, level 4 is locked and level 6 is open. Level
    // 5 itself is not locked and goes to the unlock animation below, unless the unlock is already
    // stored.
    isLocked = level < powerUpData->unlocksOnLevel && !unlocked;
    if (unlocked || level != powerUpData->unlocksOnLevel) {
        if (isLocked) {
            Show(lockedBg, true);
            Show(lockIcon, true);
            Show(plusHolder, false);
            Show(amountHolder, false);
            SetIcon(inactiveIcon);
        } else {
            UnlockPowerUp();
        }
    } else if (!isForceLocked) {
        // Reached only when Tut_ForceLock has not run by the end of the delay. The grey icon stays
        // until the animation changes the look.
        SetIcon(inactiveIcon);
        StartUnlock(UNLOCK_DELAY);
    }
}

void FooterBooster::StartUnlock(float delay) {
    StartCoroutine(UnlockRoutine(delay));
}

engine::Routine FooterBooster::UnlockRoutine(float delay) {
    // Set before the wait, so uses are already free while the animation is still pending.
    unlimitedActive = true;
    co_await engine::WaitForSecondsRealtime(delay);
    // The animation's events show the unlocked look, its count and the unlimited mark.
    if (engine::Animator* a = animator.get()) a->Play("Unlock");
}

void FooterBooster::UnlockPowerUp() {
    Show(lockedBg, isLocked);
    Show(lockIcon, isLocked);
    SetIcon(isLocked ? inactiveIcon : activeIcon);
    currentAmount = Brovik::Utils::GetBoosterNumber(boosterID);
    ShowAmount(currentAmount);
}

void FooterBooster::EnableUnlimitedIcon() {
    Show(unlimitedHolder, true);
}

// An amount of 0 shows the plus sign, 3 shows the badge with "3", and a locked button shows
// neither.
void FooterBooster::ShowAmount(int amount) {
    currentAmount = amount;
    if (isLocked) {
        Show(plusHolder, false);
        Show(amountHolder, false);
        return;
    }
    Show(plusHolder, amount <= 0);
    Show(amountHolder, amount > 0);
    if (engine::Text* t = amountText.get()) t->text = std::to_string(amount);
}

void FooterBooster::SetIcon(const std::string& sprite) {
    if (engine::Image* i = icon.get()) i->sprite = sprite;
}

// The unlock is stored right away, so it outlasts the level, and the animation starts without
// delay. The tutorial flag also changes how PauseGameplay and CheckForPulsing behave.
void FooterBooster::Tut_ForceUnlock() {
    isLocked = false;
    Brovik::Utils::SetPowerUpUnlocked(boosterID);
    StartUnlock(0);
    isTutorialLevel_ = true;
    if (PowerUpsFooterGameplayHelper* footer = powerUpsFooterGameplayHelper.get()) footer->isTutorialLevel = true;
    powerUpUnlockedInTutorial_ = true;
}

void FooterBooster::Tut_ForceLock() {
    Show(lockedBg, true);
    Show(lockIcon, true);
    Show(plusHolder, false);
    Show(amountHolder, false);
    SetIcon(inactiveIcon);
    // SetUp may still be waiting; this flag keeps it from starting the unlock animation over the
    // locked look. Deleting the stored unlock leads SetUp to that check on the unlock level.
    isForceLocked = true;
    Brovik::Utils::DeletePowerUpUnlocked(boosterID);
    isTutorialLevel_ = true;
    if (PowerUpsFooterGameplayHelper* footer = powerUpsFooterGameplayHelper.get()) footer->isTutorialLevel = true;
}

bool FooterBooster::IsClickable() const {
    const engine::Button* b = button.get();
    return b && b->interactable;
}

void FooterBooster::BallShooter_OnDragonShow() {
    if (engine::Button* b = button.get()) b->interactable = true;
}

// --- a click ------------------------------------------------------------------------------

void FooterBooster::OnClick() {
    MainController* main = MainController::instance.get();
    if (main && main->status == MainController::Status::Completed) return;
    if (isLocked) {
        // A tooltip recorded from another button is hidden first, so that only one is open.
        if (TooltipHelper* open = currentActiveTooltip.get(); open && open != tooltip.get())
            open->gameObject()->SetActive(false);
        if (TooltipHelper* t = tooltip.get()) {
            t->gameObject()->SetActive(true);
            t->TooltipDeparting();
            currentActiveTooltip = t;
        }
        return;
    }
    // With nothing in stock the click opens the purchase popup instead, unless uses are free on
    // this level.
    if (Brovik::Utils::GetBoosterNumber(boosterID) <= 0 && !unlimitedActive) {
        MenuManager* menus = MenuManager::Instance();
        Menu* popup = menus ? menus->GetMenu(BUY_POPUP) : nullptr;
        auto* helper = popup ? popup->gameObject()->GetComponent<BuyPowerUpGameplayPopupHelper>() : nullptr;
        if (!helper || !powerUpData) {
            engine::Log::Warning(fmt::format("[footer] no '{}' to buy a power-up from", BUY_POPUP));
            return;
        }
        // The popup gets its power-up and this button before it opens, so it cannot open on the
        // data of an earlier click.
        helper->AssignPowerUpData(powerUpData);
        helper->footerBooster = this;
        menus->OpenPopUpMenu(popup);
        return;
    }
    BallShooter* cannon = BallShooter::instance.get();
    if (boosterID == FREEZE_ID) {
        // A click during a running freeze ends here, before CountUse, so it costs nothing.
        if (!main || main->FreezeTimeActive) return;
        CountUse();
        main->FreezeTime();
        ++TutorialEvents::freezeUsedCounter;
        TutorialController::CheckFirebaseEventForActionWithCondition(
            TutorialController::TutEventAction::FREEZE_USED, TutorialEvents::freezeUsedCounter, false);
        LevelAnalytics::LogEventMulti("Use_Power_Up", {{"level", LevelController::GetCurrentLevel()}},
                                      {{"power_name", "freeze"}});
        OnPowerUpUsed.Invoke(FREEZE_ID);
        CheckForPulsing();
        return;
    }
    const Sphere::Type kind = boosterID == BOMB_ID ? Sphere::Type::Bomb : Sphere::Type::ColorBomb;
    // The line above takes every ID but the bomb's for a colour bomb; this check turns away the
    // IDs that are neither.
    if (boosterID != BOMB_ID && boosterID != COLOR_BOMB_ID) return;
    // Arming replaces the ball in the first slot, so there has to be one. A second click with the
    // same kind already loaded does nothing, while the other kind may take its place.
    if (!cannon || !cannon->slots[0].sphere || cannon->CheckIfFirstSlotSphereIsEqual(kind)) return;
    // With the shot disabled (the goal met) the armed ball could never be shot, and the ball
    // it replaced would be lost: nothing happens.
    if (cannon->CheckIfShotDisabled()) {
        engine::Log::Info("[footer] the shot is disabled; the power-up is not armed");
        return;
    }
    // Must come before the ball is created: the backup made on this path has to take the ordinary
    // ball, not the bomb that replaces it. No use is counted yet; that waits for
    // BallShooter_OnCannonShoot.
    PauseGameplay();
    if (kind == Sphere::Type::Bomb)
        cannon->CreateBomb();
    else
        cannon->CreateColorBomb();
}

void FooterBooster::PauseGameplay() {
    // The tutorial level's first bomb and first colour bomb are armed with play running.
    if (isTutorialLevel_ && ((boosterID == BOMB_ID && numberUseInTutorial_Bomb == 0) ||
                             (boosterID == COLOR_BOMB_ID && numberUseInTutorial_ColorBomb == 0))) {
        if (BallShooter* cannon = BallShooter::instance.get()) cannon->BackupCurrentBall();
        return;
    }
    // Play stands still while the player aims. With a footer helper its UI call takes over from
    // here; without one the current ball is backed up directly.
    engine::Time::SetTimeScale(0);
    gameplayPausedByPowerUp = true;
    if (PowerUpsFooterGameplayHelper* footer = powerUpsFooterGameplayHelper.get())
        footer->ShowUIAfterPowerUpClicked(boosterID);
    else if (BallShooter* cannon = BallShooter::instance.get())
        cannon->BackupCurrentBall();
}

// --- a use ----------------------------------------------------------------------------------

int& FooterBooster::UnlockLevelUses() {
    // Returns a reference so that CountUse can increment the right counter in place. Any ID other
    // than the two bombs counts as a freeze.
    return boosterID == BOMB_ID ? numberUseInTutorial_Bomb
                                : boosterID == COLOR_BOMB_ID ? numberUseInTutorial_ColorBomb : numberUseInTutorial_Freeze;
}

void FooterBooster::CountUse() {
    // Free uses leave both the stored stock and the saved use totals alone;
    // MissionsHandler_OnMissionStatus reports them at the end of the level.
    if (unlimitedActive) {
        ++UnlockLevelUses();
        return;
    }
    AppStateData data;
    if (boosterID == BOMB_ID)
        ++data.numberOfBombUse;
    else if (boosterID == COLOR_BOMB_ID)
        ++data.numberOfColorBombUse;
    else
        ++data.numberOfFreezeUse;
    data.SaveData();
    // Lowering the stored count also raises onBoosterNumberChanged, which redraws the badge.
    Brovik::Utils::ChangeBoosterNumber(boosterID, -1);
}

// Each footer button hears every shot, so both the ball's type and this button's ID have to match;
// otherwise one bomb would be spent by several buttons.
void FooterBooster::BallShooter_OnCannonShoot(Sphere* ball) {
    if (!ball) return;
    if (ball->type == Sphere::Type::Bomb && boosterID == BOMB_ID)
        UseBomb();
    else if (ball->type == Sphere::Type::ColorBomb && boosterID == COLOR_BOMB_ID)
        UseColorBomb();
}

void FooterBooster::UseBomb() {
    // The use is counted before CheckForPulsing, which reads the stored count to decide whether
    // this button may go on pulsing.
    CountUse();
    if (PowerUpsFooterGameplayHelper* footer = powerUpsFooterGameplayHelper.get())
        footer->HideUIAfterPowerUpClicked(false);
    ++TutorialEvents::bombUsedCounter;
    LevelAnalytics::LogEventMulti("Use_Power_Up", {{"level", LevelController::GetCurrentLevel()}},
                                  {{"power_name", "bomb"}});
    TutorialController::CheckFirebaseEventForActionWithCondition(TutorialController::TutEventAction::BOMB_USED,
                                                                 TutorialEvents::bombUsedCounter, false);
    OnPowerUpUsed.Invoke(BOMB_ID);
    CheckForPulsing();
}

void FooterBooster::UseColorBomb() {
    CountUse();
    if (PowerUpsFooterGameplayHelper* footer = powerUpsFooterGameplayHelper.get())
        footer->HideUIAfterPowerUpClicked(false);
    LevelAnalytics::LogEventMulti("Use_Power_Up", {{"level", LevelController::GetCurrentLevel()}},
                                  {{"power_name", "color_bomb"}});
    OnPowerUpUsed.Invoke(COLOR_BOMB_ID);
    CheckForPulsing();
}

// Moves the hint on after a use. If the pulsing button has run out, it is stopped first and the
// footer is asked to choose with false; with stock left it is asked with true. Tutorial levels run
// their own pulsing, so they stop after the badge.
void FooterBooster::CheckForPulsing() {
    const int amount = Brovik::Utils::GetBoosterNumber(boosterID);
    ShowAmount(amount);
    PowerUpsFooterGameplayHelper* footer = powerUpsFooterGameplayHelper.get();
    if (!footer || isTutorialLevel_) return;
    if (amount <= 0) {
        if (isPulsing_) {
            PulseManually(false);
            footer->ActivateFirstOrHighest(false);
        }
    } else if (isPulsing_) {
        footer->ActivateFirstOrHighest(true);
    }
}

// --- buying and rewards ---------------------------------------------------------------------

void FooterBooster::OnPowerUpBoughtFromGameplay(int /*amount*/) {
    ShowAmount(Brovik::Utils::GetBoosterNumber(boosterID));
    // The click repeats what the player wanted before buying. The purchase must already be stored
    // by now, because OnClick reads the stored count and at 0 would open the popup again.
    if (!bombEquipped) OnClick();
    PowerUpsFooterGameplayHelper* footer = powerUpsFooterGameplayHelper.get();
    if (footer && !isTutorialLevel_ && footer->pulsing) footer->ActivateFirstOrHighest(true);
}

void FooterBooster::AddAmount(int /*amount*/) {
    // The reward is already stored; the badge shows the stored count.
    ShowAmount(Brovik::Utils::GetBoosterNumber(boosterID));
}

// --- the end of the unlock level --------------------------------------------------------------

void FooterBooster::MissionsHandler_OnMissionStatus(bool completed) {
    // unlimitedActive is set only by the unlock animation's routine, so everything below concerns
    // the level that unlocks this power-up.
    if (!unlimitedActive || !powerUpData) return;
    // A second win report must not grant the starting stock twice.
    if (completed && !unlockGranted_) {
        // The flag is raised before the grant, so a report arriving during these calls cannot
        // grant the stock again.
        unlockGranted_ = true;
        Brovik::Utils::SetPowerUpUnlocked(boosterID);
        Brovik::Utils::ChangeBoosterNumber(boosterID, powerUpData->initialAmount);
    }
    struct Report {
        const char* event;
        int uses, reminders;
    } reports[] = {
        {"Tutorial_BombPowerUp_NumberOfUsed", numberUseInTutorial_Bomb, currentNumberForUseReminder_Bomb},
        {"Tutorial_Survive_NumberOfFreezeUsed", numberUseInTutorial_Freeze, currentNumberForUseReminder_Freeze},
        {"Tutorial_ColorBombPowerUp_NumberOfUsed", numberUseInTutorial_ColorBomb,
         currentNumberForUseReminder_ColorBomb},
    };
    // Sent after a loss as well as a win, but only for counters above 0. A power-up used twice
    // with one reminder reports 2 and "true".
    for (const Report& r : reports)
        if (r.uses > 0)
            LevelAnalytics::LogEventMulti(r.event, {{"numberOfUsedPowerUp", r.uses}},
                                          {{"reminder_show", r.reminders > 0 ? "true" : "false"}});
}

// --- pulsing ---------------------------------------------------------------------------------

void FooterBooster::PulseManually(bool nearHole) {
    if (isLocked) return;
    if (engine::Animator* a = animator.get()) a->Play(nearHole ? "Pulse" : "Normal");
    isPulsing_ = nearHole;
}

void FooterBooster::PulseManuallyTutorial(bool nearHole) {
    if (engine::Animator* a = animator.get()) a->Play(nearHole ? "PulseAgressive" : "Pulse");
    // Unlike in PulseManually, false still means pulsing, only more gently; DontPulseTutorial is
    // what ends it.
    isPulsing_ = true;
    if (!nearHole) return;
    struct Reminder {
        int uses, limit;
        // A pointer, so that counting a reminder through the table changes the member and not a
        // copy.
        int* shown;
        const char* step;
    } reminders[] = {
        {numberUseInTutorial_Bomb, requiredUseNumberForAdditionalInfo_Bomb, &currentNumberForUseReminder_Bomb,
         "Bomb_ReminderForNotUsing"},
        {numberUseInTutorial_Freeze, requiredUseNumberForAdditionalInfo_Freeze, &currentNumberForUseReminder_Freeze,
         "Freeze_ReminderForNotUsing"},
        {numberUseInTutorial_ColorBomb, requiredUseNumberForAdditionalInfo_ColorBomb,
         &currentNumberForUseReminder_ColorBomb, "ColorBomb_ReminderForNotUsing"},
    };
    for (Reminder& r : reminders) {
        if (r.uses < 1) continue;
        // With a limit of 3, uses 1 to 3 may bring the reminder and a fourth no longer does. The
        // step is tried only within the limit, and the count grows only if it really started.
        if (r.uses <= r.limit && TutorialController::ActivateTutorialStep(r.step)) {
            ++*r.shown;
            LevelAnalytics::LogEventMulti("Power_Up_Use_Reminder", {{"amount", *r.shown}},
                                          {{"power_name", powerUpData ? powerUpData->GetName() : ""}});
        }
        // Only the first power-up in the table that has been used is considered, even when its
        // reminder was not shown.
        break;
    }
}

void FooterBooster::DontPulseTutorial() {
    if (engine::Animator* a = animator.get()) a->Play("Normal");
    // Hides the mark only: unlimitedActive stays as it was, so uses on this level remain free.
    Show(unlimitedHolder, false);
    isPulsing_ = false;
}
