#include "screens/MapController.h"

#include <fmt/format.h>

#include "core/SceneController.h"
#include "level/LevelController.h"

void MapController::Awake() {
    BaseController::Awake();
}

void MapController::Start() {
    BaseController::Start();
    if (levelLabel) levelLabel->text = fmt::format("Level {}", LevelController::GetUnlockLevel());
}

void MapController::OpenLevel() {
    LevelController::SetCurrentLevel(LevelController::GetUnlockLevel());
    SceneController::Instance()->LoadSceneWithTransitionAndLoadingScene("Main");
}
