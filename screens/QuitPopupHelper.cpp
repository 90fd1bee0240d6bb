#include "screens/QuitPopupHelper.h"

#include "core/FirebaseAnalyticsManager.h"
#include "core/SoundManager.h"
#include "core/Timer.h"
#include "economy/LifeSO.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/InputControlsHandler.h"
#include "level/LevelAnalytics.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "progression/EventMissionsControllerGameplay.h"
#include "progression/WinStreakConfigSO.h"
#include "screens/LossScreens.h"
#include "screens/Menu.h"

void QuitPopupHelper::Awake() {
    if (!lifeSO) lifeSO = LifeSO::Get();
    if (!winStreakConfigSO) winStreakConfigSO = WinStreakConfigSO::Get();
    // Stay is one of the popup's close buttons: the menu closes the popup.
    if (Menu* menu = GetComponent<Menu>(); menu && stayButton) menu->closeButtons.emplace_back(stayButton);
}

void QuitPopupHelper::Start() {
    engine::Ref<QuitPopupHelper> self(this);
    if (stayButton)
        stayButton->onClick.AddListener([self] {
            if (self) self->ButtonClicked_Stay();
        });
    if (quitButton)
        quitButton->onClick.AddListener([self] {
            if (self) self->ButtonClicked_Quit();
        });
}

void QuitPopupHelper::OnMenuOpened() {
    if (!winStreakAlreadyHandled) return;
    winStreakAlreadyHandled = false;
    if (youWillLoseHolder) youWillLoseHolder->SetActive(false);
}

void QuitPopupHelper::OnMenuClosed() {
    if (!quitting_) MainController::ResumeTimeScale();
}

void QuitPopupHelper::ButtonClicked_Stay() {
    if (quitting_) return;
    // Play resumes only when no other pause (an armed power-up, the pause dialog) still holds it.
    MainController::ResumeTimeScale();
    SoundManager::PlaySound(Sounds::BUTTON_CLICK);
}

void QuitPopupHelper::ButtonClicked_Quit() {
    if (quitting_) return;
    EventMissionsControllerGameplay::levelStatus = -1;
    WinStreakConfigSO* streak = winStreakConfigSO ? winStreakConfigSO : WinStreakConfigSO::Get();
    const std::string crate = streak->GetCrateRefSprite();
    if (youWillLoseRefImage) youWillLoseRefImage->sprite = crate;
    if (streak->WinStreakActive() && !winStreakAlreadyHandled && !crate.empty()) {
        if (youWillLoseHolder) youWillLoseHolder->SetActive(true);
        winStreakAlreadyHandled = true;
        return;
    }
    quitting_ = true;
    MainController* main = MainController::instance.get();
    // The level is left: nothing moves on while the map loads, and no loss follows.
    InputControlsHandler::allowInteraction = false;
    if (main) {
        main->StopAllSpheres();
        main->status = MainController::Status::Completed;
        // Quitting is no counted loss: the usage counter stays.
        main->SpendLifeForLoss(false);
        main->CheckAndReduceSpeedOnLevel();
    }
    SoundManager::PlaySound(Sounds::BUTTON_CLICK);
    // Real time: the popup may stand at time scale 0, and the wait must not hang on whoever resumes it.
    Timer::ScheduleRT(this, LEAVE_DELAY, [] {
        EventMissionsControllerGameplay::levelStatus = -1;
        LossScreens::LoadMap();
        FirebaseAnalyticsManager::Instance()->LogEventNumber("From_Pause_To_Map", "quit_level_no",
                                                             LevelController::GetCurrentLevel());
        engine::Time::SetTimeScale(1);
    });
    LevelAnalytics::UserInventoryLogEvent("level_quit");
    LossScreens::ShowInterstitial(LossScreens::InterstitalEnum::QuitGameplay);
    if (streak->WinStreakActive()) {
        streak->ResetIndex();
        streak->SaveIndex();
    }
}
