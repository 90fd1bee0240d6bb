/*
 * Drives scene changes frame by frame through SceneController and ScreenFader and checks when the
 * target loads and when the cover goes away. SetUp builds the scenes, the shared object and the
 * controller, and a sceneLoaded handler appends each scene name to loaded, which is what the tests
 * compare. A transition covers the screen, loads, then uncovers it, so most tests step a fixed
 * time, look at loaded, and let StepUntilIdle run out the rest. ScreenFaderTest reuses the same
 * world for the fader, which takes build indices instead of names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DonotDestroyOnLoad.h"
#include "core/SceneController.h"
#include "core/ScreenFader.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "scenes/LoadingScreen.h"
#include "scenes/SharedObjects.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;

namespace {

// Scenes "Map" and "Main" with one marker object each, the real loading scene
// and the shared long-lived object with the transition canvas.
class SceneControllerTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        scenes::RegisterSharedTemplates();
        scenes::RegisterLoadingScene();
        // The lambda copies the pointer to the literal, so it stays valid when a scene is built
        // long after this loop. The std::string makes the comparison look at the text, not at
        // addresses. Map gets build index 1 and Main index 2, the numbers the fader tests pass to
        // GotoScene.
        for (const char* name : {"Map", "Main"})
            world().RegisterScene(name, name == std::string("Map") ? 1 : 2, [name] { GameObject::Create(name); });
        // Connected before the first load, so the Map loaded below is recorded too. SetUp clears
        // the list at its end, and tests see just the loads they cause.
        world().sceneLoaded.Connect([this](engine::Scene s) { loaded.push_back(s.name); });
        world().LoadSceneNow("Map");
        scenes::EnsureSharedObject();
        // Gives the shared object a frame to start before the controller is fetched; the first
        // test expects the canvas to be hidden and its animator handed over by then.
        Step();
        loaded.clear();
        controller = SceneController::Instance();
    }
    void TearDown() override {
        // The paused tests set the time scale to 0, so it is put back before the base class tears
        // the world down.
        engine::Time::SetTimeScale(1);
        TestWorld::TearDown();
    }
    // A canvas that is not there counts as hidden.
    bool CanvasShown() const { return controller->transitionCanvas && controller->transitionCanvas->activeSelf(); }
    // Steps until the canvas hides again; false if it does not within `seconds`.
    bool StepUntilIdle(double seconds) {
        // Steps before it looks, so at least one frame passes. Both conditions are needed: during
        // the departure transitionEnabled is already false while the canvas still shows.
        for (double t = 0; t < seconds; t += FRAME) {
            Step();
            if (!CanvasShown() && !controller->transitionEnabled) return true;
        }
        return false;
    }

    SceneController* controller = nullptr;
    std::vector<std::string> loaded;
};

TEST_F(SceneControllerTest, TheCanvasStartsHiddenAndATransitionArrivesLoadsAndDeparts) {
    ASSERT_TRUE(controller->transitionCanvas);
    ASSERT_TRUE(controller->transitionAnimator) << "handed over by the canvas' events";
    EXPECT_FALSE(CanvasShown());

    controller->LoadSceneWithTransition("Main");
    EXPECT_TRUE(controller->transitionEnabled);
    EXPECT_FALSE(controller->loadingSceneEnabled);
    EXPECT_TRUE(CanvasShown());
    // The arrival ends between 0.3 s and 0.5 s. At 0.3 s nothing has loaded; at 0.5 s Main is in
    // and the departure animation is playing.
    StepSeconds(0.3);
    EXPECT_TRUE(loaded.empty()) << "the target waits for the arrival's end";
    StepSeconds(0.2);
    EXPECT_EQ(loaded, std::vector<std::string>{"Main"});
    EXPECT_FALSE(controller->transitionEnabled) << "the departure has started";
    EXPECT_TRUE(controller->transitionAnimator->IsInState(SceneController::DEPARTING_HASH));
    EXPECT_TRUE(CanvasShown());
    EXPECT_TRUE(StepUntilIdle(0.6));
    EXPECT_EQ(controller->sceneNameToLoad, "Main") << "kept after the change";
    EXPECT_TRUE(DonotDestroyOnLoad::instance) << "the shared object survives the change";
}

TEST_F(SceneControllerTest, TheLoadingSceneFillsItsBarWhileTheTargetLoadsBehindTheCanvas) {
    controller->LoadSceneWithTransitionAndLoadingScene("Main");
    EXPECT_TRUE(controller->loadingSceneEnabled);
    std::vector<float> fills;
    // The limit of 120 frames turns a load that never finishes into failed checks instead of an
    // endless loop. It stops earlier once the second scene is recorded.
    for (int i = 0; i < 120 && loaded.size() < 2; ++i) {
        Step();
        // One entry means the loading scene is up and Main is still on its way, the span in which
        // the bar is sampled.
        if (loaded.size() == 1) {
            EXPECT_EQ(loaded.front(), SceneController::LOADING_SCENE);
            EXPECT_FALSE(controller->loadingSceneEnabled) << "reached: cleared";
            EXPECT_TRUE(controller->transitionEnabled);
            EXPECT_TRUE(CanvasShown()) << "the canvas stays over the loading scene";
            if (auto* bar = GameObject::Find("LoadingCanvas/Bar")) fills.push_back(bar->GetComponent<engine::Image>()->fillAmount());
        }
    }
    EXPECT_EQ(loaded, (std::vector<std::string>{SceneController::LOADING_SCENE, "Main"}));
    // Stops here with fewer than three samples, since front() and back() need entries and a single
    // one could not show growth.
    ASSERT_GE(fills.size(), 3u);
    EXPECT_LT(fills.front(), 0.5f);
    EXPECT_GT(fills.back(), fills.front()) << "the bar follows the background load";
    EXPECT_EQ(controller->GetAsyncLoadingProgress(), 1.0f) << "no load running";
    EXPECT_TRUE(StepUntilIdle(0.6));
}

TEST_F(SceneControllerTest, ASecondCallDuringTheArrivalReplacesTheTarget) {
    controller->LoadSceneWithTransition("Main");
    // 0.2 s is still inside the arrival, which has loaded nothing at 0.3 s. The second call
    // therefore changes the target before Main is requested, and Main never appears in loaded.
    StepSeconds(0.2);
    controller->LoadSceneWithTransition("Map");
    EXPECT_TRUE(StepUntilIdle(1.5));
    EXPECT_EQ(loaded, std::vector<std::string>{"Map"});
}

TEST_F(SceneControllerTest, ACallDuringTheDepartureArrivesAgainAndLoadsItsTarget) {
    controller->LoadSceneWithTransition("Main");
    // At 0.5 s the target is loaded and the departure has begun; a further 0.1 s is well within
    // it, as the canvas may take up to 0.6 s to hide.
    StepSeconds(0.5);
    ASSERT_EQ(loaded, std::vector<std::string>{"Main"});
    StepSeconds(0.1);  // departing
    controller->LoadSceneWithTransition("Map");
    EXPECT_TRUE(StepUntilIdle(2.0)) << "the canvas does not hide with the new target unloaded";
    EXPECT_EQ(loaded, (std::vector<std::string>{"Main", "Map"}));
}

TEST_F(SceneControllerTest, ATransitionRunsWhilePlayIsPaused) {
    // With the scale at 0 scaled time stands still, so the transition finishes only if it runs on
    // unscaled time.
    engine::Time::SetTimeScale(0);
    controller->LoadSceneWithTransition("Main");
    EXPECT_TRUE(StepUntilIdle(1.5));
    EXPECT_EQ(loaded, std::vector<std::string>{"Main"});
}

TEST_F(SceneControllerTest, WithoutItsCanvasTheChangeHappensAtOnce) {
    engine::Destroy(DonotDestroyOnLoad::instance->gameObject());
    // Lets the destruction take effect. The controller is then asked for again, because the
    // pointer from SetUp may have gone with the object.
    Step();
    SceneController* bare = SceneController::Instance();
    bare->LoadSceneWithTransitionAndLoadingScene("Main");
    Step();
    // One frame is enough for the loading scene, because no arrival has to play first. Main
    // follows within the next 0.5 s.
    EXPECT_EQ(loaded, std::vector<std::string>{SceneController::LOADING_SCENE});
    EXPECT_TRUE(Logged("no transition canvas"));
    StepSeconds(0.5);
    EXPECT_EQ(loaded, (std::vector<std::string>{SceneController::LOADING_SCENE, "Main"}));
}

TEST_F(SceneControllerTest, AfterTheLoadingSceneLoadsItsTargetWithoutATransition) {
    controller->LoadSceneAfterLoadingScene("Main");
    StepSeconds(0.5);
    EXPECT_EQ(loaded, (std::vector<std::string>{SceneController::LOADING_SCENE, "Main"}));
    EXPECT_FALSE(CanvasShown());
}

class ScreenFaderTest : public SceneControllerTest {
protected:
    ScreenFader* fader() const { return ScreenFader::instance.get(); }
    // Needs a live fader, as it reads through the instance without a check; the first test asserts
    // that there is one.
    bool Blocking() const { return fader()->blockingImage->activeSelf(); }
};

TEST_F(ScreenFaderTest, GotoSceneFadesOutLoadsAndFadesBackIn) {
    ASSERT_TRUE(fader());
    EXPECT_TRUE(fader()->IsIdle());
    // Index 2 is Main. Nothing has loaded at 0.2 s, Main is in at 0.3 s with input still blocked,
    // and by 0.6 s the fade back in has ended.
    fader()->GotoScene(2);
    EXPECT_TRUE(Blocking()) << "input is blocked while the fade runs";
    EXPECT_FALSE(fader()->IsIdle());
    StepSeconds(0.2);
    EXPECT_TRUE(loaded.empty());
    StepSeconds(0.1);
    EXPECT_EQ(loaded, std::vector<std::string>{"Main"});
    EXPECT_TRUE(Blocking());
    StepSeconds(0.3);
    EXPECT_FALSE(Blocking());
    EXPECT_TRUE(fader()->IsIdle());
}

TEST_F(ScreenFaderTest, ARequestWhileAFadeRunsIsIgnored) {
    fader()->GotoScene(2);
    // Index 1 would load Map. It shows up neither in place of Main nor queued after it, so the
    // first request wins.
    fader()->GotoScene(1);
    StepSeconds(1.0);
    EXPECT_EQ(loaded, std::vector<std::string>{"Main"});
    EXPECT_TRUE(fader()->IsIdle());
}

TEST_F(ScreenFaderTest, AFadeAskedForWhilePlayIsPausedStillEnds) {
    engine::Time::SetTimeScale(0);
    fader()->GotoScene(2);
    StepSeconds(1.0);
    EXPECT_EQ(loaded, std::vector<std::string>{"Main"});
    EXPECT_FALSE(Blocking());
    EXPECT_TRUE(fader()->IsIdle());
}

}  // namespace
