#pragma once
// The gameplay scene on a committed level, past the first level's tutorial,
// with the level's analytics recorded from its start.
#include "engine/Time.h"
#include "level/BallShooter.h"
#include "level/InputControlsHandler.h"
#include "level/LevelAnalytics.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "level/PrePlayBoosterGameplayHandler.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"
#include "tests/support/TestWorld.h"
#include "tests/support/TutorialFixtures.h"

class LevelSceneTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        scenes::RegisterAll();
        LevelAnalytics::ClearRecorded();
        CompleteEveryTutorialPhase();
    }
    void TearDown() override {
        PrePlayBoosterGameplayHandler::ChooseForNextLevel("");
        engine::Time::SetTimeScale(1);
        TestWorld::TearDown();
    }
    // Loads the level, with the levels up to `unlocked` (the level itself when 0) open; its
    // controller and boosters have started.
    MainController* Load(int level, int unlocked = 0) {
        LevelController::SetUnlockLevel(unlocked > 0 ? unlocked : level);
        LevelController::SetCurrentLevel(level);
        world().LoadSceneNow(scenes::MAIN_SCENE);
        Step(2);
        return MainController::instance.get();
    }
    // Until the cannon is in view and takes shots, then half a second more.
    void WaitForCannon() {
        for (int i = 0; i < 1800 && !(BallShooter::instance && BallShooter::instance->IsCharacterShown() &&
                                     InputControlsHandler::allowInteraction);
             ++i)
            Step();
        Step(30);
    }
    void Play(int level) {
        Load(level);
        WaitForCannon();
    }
};
