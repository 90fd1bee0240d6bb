/*
 * Decides which footer button pulses while a chain is near the hole, and wraps the aiming of a
 * power-up. The hole warning sets pulsing and starts or stops the animation; the banner pauses and
 * resumes it through CheckAndTogglePowerUpPulsing without touching that flag. Tutorial levels use
 * separate pulse calls on the buttons unlocked in the tutorial. ShowUIAfterPowerUpClicked sets the
 * cannon's ball aside, and HideUIAfterPowerUpClicked gives it back, so the two belong together.
 */
#include "level/PowerUpsFooterGameplayHelper.h"

#include "chain/SphereController.h"
#include "core/BrovikUtils.h"
#include "core/DialogController.h"
#include "engine/Time.h"
#include "level/BallShooter.h"
#include "level/FooterBooster.h"
#include "level/MainController.h"
#include "level/PowerUpClickedUIHelper.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"

void PowerUpsFooterGameplayHelper::Awake() {
    // Gives the buttons their way back to this footer; empty entries in the list are passed over.
    for (const auto& ref : powerUps)
        if (FooterBooster* b = ref.get()) b->powerUpsFooterGameplayHelper = this;
    if (engine::Button* cancel = cancelButton.get())
        cancel->onClick.AddListener([self = engine::Ref<PowerUpsFooterGameplayHelper>(this)] {
            // The listener belongs to the button, which may outlive this object, hence the Ref and
            // the test.
            if (self) self->ButtonClicked_CancelPowerUp();
        });
    warning_ = SphereController::OnWarningHoleUpdated.Connect(this, [this](bool near) {
        SphereController_OnWarningHoleUpdated(near);
    });
}

void PowerUpsFooterGameplayHelper::OnDestroy() {
    warning_.Disconnect();
    // The flag is static, so leaving a level while aiming would otherwise carry the pause into the
    // next one.
    FooterBooster::gameplayPausedByPowerUp = false;
}

FooterBooster* PowerUpsFooterGameplayHelper::ButtonFor(int powerUpID) const {
    for (const auto& ref : powerUps)
        if (FooterBooster* b = ref.get(); b && b->boosterID == powerUpID) return b;
    return nullptr;
}

void PowerUpsFooterGameplayHelper::ShowUIAfterPowerUpClicked(int powerUpID) {
    FooterBooster* button = ButtonFor(powerUpID);
    // An unknown ID or a button without data shows no banner, but the cannon's ball is still
    // backed up, ready for the restore on hiding.
    if (PowerUpClickedUIHelper* banner = powerUpClickedUIHelper.get(); banner && button && button->powerUpData)
        banner->ShowUI(*button->powerUpData);
    if (BallShooter* cannon = BallShooter::instance.get()) cannon->BackupCurrentBall();
}

void PowerUpsFooterGameplayHelper::HideUIAfterPowerUpClicked(bool clickedOnCancelButton) {
    FooterBooster::gameplayPausedByPowerUp = false;
    // Play resumes unless another pause holds it: a revive offer, the pause dialog or a popup.
    MainController* main = MainController::instance.get();
    const bool revive = main && main->ReviveActive;
    const DialogController* dialogs = DialogController::instance.get();
    const bool dialog = dialogs && dialogs->IsDialogShowing(DialogType::Pause);
    const MenuManager* menus = MenuManager::Instance();
    const bool popup = menus && menus->IsPopupOpened;
    // Time stays as it is when one of the three holds, leaving the resume to whatever else paused
    // play. The ball and the banner are put back either way.
    if (!revive && !dialog && !popup) engine::Time::SetTimeScale(1);
    if (BallShooter* cannon = BallShooter::instance.get()) cannon->RestorePreviousBall();
    if (PowerUpClickedUIHelper* banner = powerUpClickedUIHelper.get()) banner->HideUI(clickedOnCancelButton);
}

void PowerUpsFooterGameplayHelper::ButtonClicked_CancelPowerUp() {
    // Ignores a press when no aiming is in progress, such as a second press while the banner
    // slides away. Without this, time could restart and the ball be restored again.
    if (!FooterBooster::gameplayPausedByPowerUp) return;
    HideUIAfterPowerUpClicked(true);
    FooterBooster::bombEquipped = false;
}

void PowerUpsFooterGameplayHelper::ActivateFirstOrHighest(bool cancelActivePulsing) {
    if (cancelActivePulsing) CancelActivePulsing();
    FooterBooster* best = nullptr;
    int bestCount = 0;
    for (const auto& ref : powerUps) {
        FooterBooster* b = ref.get();
        if (!b) continue;
        const int count = Brovik::Utils::GetBoosterNumber(b->boosterID);
        // The comparison is strict, so the earlier button wins a tie: counts of 2, 5 and 5 pick
        // the second. The first button found is taken whatever its count, so with all counts at 0
        // it is the one chosen.
        if (!best || count > bestCount) {
            best = b;
            bestCount = count;
        }
    }
    // A locked winner does not pulse (PulseManually refuses it).
    if (best) best->PulseManually(true);
}

void PowerUpsFooterGameplayHelper::CancelActivePulsing() {
    for (const auto& ref : powerUps)
        if (FooterBooster* b = ref.get(); b && b->isPulsing()) b->PulseManually(false);
}

void PowerUpsFooterGameplayHelper::SphereController_OnWarningHoleUpdated(bool near) {
    if (isTutorialLevel) {
        // Tutorial levels do not pick by count: the tutorial buttons already unlocked all follow
        // the warning together.
        for (const auto& ref : powerUps)
            if (FooterBooster* b = ref.get(); b && b->isTutorialLevel() && b->powerUpUnlockedInTutorial())
                b->PulseManuallyTutorial(near);
        pulsing = near;
        return;
    }
    if (near)
        ActivateFirstOrHighest(false);
    else
        CancelActivePulsing();
    // Stored even if no button could pulse, because CheckAndTogglePowerUpPulsing reads it when the
    // banner closes.
    pulsing = near;
}

void PowerUpsFooterGameplayHelper::CheckAndTogglePowerUpPulsing(bool activate) {
    if (isTutorialLevel) {
        for (const auto& ref : powerUps) {
            FooterBooster* b = ref.get();
            if (!b || !b->powerUpUnlockedInTutorial()) continue;
            if (activate) {
                // The pulse follows the stored warning, so reactivating far from the hole does not
                // start one.
                b->EnableUnlimitedIcon();
                b->PulseManuallyTutorial(pulsing);
            } else {
                b->DontPulseTutorial();
            }
        }
        return;
    }
    // With no chain near the hole there is nothing to suspend or resume. While one is near, the
    // winner is chosen afresh on resuming, so an amount changed by the shot counts.
    if (!pulsing) return;
    if (activate)
        ActivateFirstOrHighest(false);
    else
        CancelActivePulsing();
}
