/*
 * Turns a click into either an immediate load of the level or a delayed load of the map.
 */
#include "core/ButtonGotoScene.h"

#include "core/SceneController.h"
#include "core/Timer.h"
#include "screens/TutorialPhaseListSO.h"

void ButtonGotoScene::OnButtonClick() {
    MyButton::OnButtonClick();
    if (tutorialPhaseListSO && !tutorialPhaseListSO->CheckIfPhaseCompleted(phaseToCheck)) {
        SceneController::Instance()->LoadSceneWithTransitionAndLoadingScene(MAIN_SCENE);
        return;
    }
    // The delay can outlast the button, so the callback holds a Ref and loads nothing once the
    // button is gone.
    Timer::Schedule(this, delayForLoadingScene, [self = engine::Ref<ButtonGotoScene>(this)] {
        if (self) self->LoadMap();
    });
}

void ButtonGotoScene::LoadMap() {
    SceneController::Instance()->LoadSceneWithTransition(MAP_SCENE);
}
