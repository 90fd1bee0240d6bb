#include "screens/MapController.h"

#include <fmt/format.h>

#include "core/BrovikUtils.h"
#include "core/CUtils.h"
#include "core/RatePopupHelper.h"
#include "core/SceneController.h"
#include "data/AppStateData.h"
#include "screens/MenuManager.h"
#include "level/LevelController.h"

bool MapController::RatePopupDue() {
    if (CUtils::IsGameRated()) return false;
    const int unlocked = LevelController::GetUnlockLevel();
    // A remote modulo of 0 or less would divide by zero: then only levelRate itself asks.
    const bool level = unlocked == levelRate ||
                       (unlocked > levelRate && levelRateModulo > 0 && unlocked % levelRateModulo == 0);
    return level && CUtils::GetCurrentTime() - Brovik::Utils::GetAskRateTime() > minTimeRate;
}

bool MapController::OpenRatePopupIfDue() {
    if (!RatePopupDue()) return false;
    RatePopupHelper::eventTriggered_TutorialOpen = true;
    if (MenuManager* menus = MenuManager::Instance()) menus->OpenPopUpMenu(RatePopupHelper::POPUP_NAME);
    return true;
}

void MapController::Awake() {
    BaseController::Awake();
    AppStateData::IsMapScene = true;
}

void MapController::Start() {
    BaseController::Start();
    if (levelLabel) levelLabel->text = fmt::format("Level {}", LevelController::GetUnlockLevel());
}

void MapController::OpenLevel() {
    LevelController::SetCurrentLevel(LevelController::GetUnlockLevel());
    SceneController::Instance()->LoadSceneWithTransitionAndLoadingScene("Main");
}
