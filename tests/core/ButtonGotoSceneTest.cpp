/*
 * Checks where a click on a scene button leads: to the map after a delay, or straight to the level
 * through the loading scene when a tutorial phase is not yet done. Each test sets the phase fields
 * and saved checkpoints before clicking, then steps the world and reads the active scene.
 */
#include <gtest/gtest.h>

#include "core/ButtonGotoScene.h"
#include "core/SceneController.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/PointerEventData.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "screens/TutorialPhaseListSO.h"
#include "tests/support/TestWorld.h"

namespace {

class ButtonGotoSceneTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        world().RegisterScene("Map", 1, [] {});
        world().RegisterScene("Main", 2, [] {});
        world().RegisterScene(SceneController::LOADING_SCENE, 3, [] {});
        auto* go = engine::GameObject::Create("ButtonGo");
        go->AddComponent<engine::Button>();
        button = go->AddComponent<ButtonGotoScene>();
        button->delayForLoadingScene = 0.5f;
        Step();
    }
    void Click() { button->GetComponent<engine::Button>()->OnPointerClick(engine::PointerEventData{}); }

    ButtonGotoScene* button = nullptr;
    TutorialPhaseListSO phases;
};

TEST_F(ButtonGotoSceneTest, WithoutAPhaseListItGoesToTheMapAfterTheDelay) {
    Click();
    // 0.4 s is short of the 0.5 s delay, so nothing is pending yet; the next 0.2 s brings the
    // total to 0.6.
    StepSeconds(0.4);
    EXPECT_FALSE(world().SceneLoadPending());
    EXPECT_EQ(world().activeScene().name, "");
    StepSeconds(0.2);
    EXPECT_EQ(world().activeScene().name, "Map");
}

TEST_F(ButtonGotoSceneTest, APhaseNotDoneGoesIntoTheLevelAtOnceAndADonePhaseToTheMap) {
    button->tutorialPhaseListSO = &phases;
    // No checkpoint is saved here, so the phase counts as not done.
    button->phaseToCheck = "Tut_Level1";
    Click();
    Step();
    // A single step is enough, without the 0.5 s wait. The loading scene becomes active first, and
    // the controller holds the name of the real target.
    EXPECT_EQ(world().activeScene().name, SceneController::LOADING_SCENE);
    EXPECT_EQ(SceneController::Instance()->sceneNameToLoad, "Main");
}

TEST_F(ButtonGotoSceneTest, ADonePhaseGoesToTheMapAfterTheDelay) {
    engine::PlayerPrefs::SetString(TutorialPhaseListSO::TUTORIAL_CHECKPOINTS, "Tut_Level1");
    button->tutorialPhaseListSO = &phases;
    button->phaseToCheck = "Tut_Level1";
    Click();
    StepSeconds(0.6);
    EXPECT_EQ(world().activeScene().name, "Map");
}

}  // namespace
