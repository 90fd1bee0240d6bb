/*
 * Checks how tutorial phases are picked, entered, left and remembered, and which analytics events
 * go out along the way. A test fills the phase list, builds a controller with its overlay, hangs
 * steps under it and lets one frame pass before starting anything. Gameplay phases then start
 * through Initialize, map phases through CheckRewarding, and a phase can also be started by id.
 * Steps write to a shared trace and events land in a recording sink, so the tests can compare
 * order as well as content. Part of the controller's state is static, which is why set-up puts
 * flags back to known values.
 */
#include "screens/TutorialController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "level/LevelController.h"
#include "sdk/Analytics.h"
#include "screens/SceneInput.h"
#include "screens/TutorialEvents.h"
#include "screens/TutorialMenuHelper.h"
#include "screens/TutorialPhaseListSO.h"
#include "screens/TutorialStep.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

class TutorialControllerTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        sdk::Analytics::SetCloud(cloud);
        // Static flags outlive a test, so each test begins from the same pair of values.
        TutorialController::tutorialAvailable = false;
        TutorialController::blockerEnabled = true;
        GameObject::Create(SceneInput::EVENT_SYSTEM)->AddComponent<engine::EventSystem>();
    }
    void TearDown() override {
        // A test may end with time stopped; restoring the scale here keeps that from reaching the
        // next one.
        engine::Time::SetTimeScale(1);
        sdk::Analytics::Reset();
        TestWorld::TearDown();
    }

    // Appends to the list, so the order of calls is the order in which phases are considered. The
    // tests pass -1 for a level trigger the phase does not use.
    TutorialPhaseSO* Phase(const std::string& id, int onLevel = -1, int afterLevel = -1, bool lesser = false) {
        auto phase = std::make_unique<TutorialPhaseSO>();
        phase->phaseID = id;
        phase->onGameplayLevel = onLevel;
        phase->afterGameplayLevel = afterLevel;
        phase->lesserOrEqualCheck = lesser;
        // The list keeps a raw pointer while phases owns the object. Moving the unique_ptr, or
        // growing the vector, leaves the object's address unchanged.
        list.allTutorialPhases.push_back(phase.get());
        phases.push_back(std::move(phase));
        return phases.back().get();
    }
    // Every call makes a new overlay and points the overlay member at it. A test that loops must
    // therefore read overlay only after the call in that pass.
    TutorialController* Controller(bool gameplay) {
        GameObject* canvas = GameObject::Create("Overlay");
        overlay = canvas->AddComponent<TutorialMenuHelper>();
        overlay->blocker = GameObject::Create("Blocker", canvas->transform());
        overlay->animationHolder = GameObject::Create("AnimationHolder", canvas->transform());
        overlay->buttonTapToContinue =
            GameObject::Create("Tap", overlay->animationHolder->transform())->AddComponent<engine::Button>();
        auto* c = GameObject::Create("TutorialController")->AddComponent<TutorialController>();
        c->gameplayLevel = gameplay;
        // The controller must not pick a phase by itself on its first frame; the test chooses that
        // moment and sets levels and listeners first.
        c->selfInitializeOnStart = false;
        c->tutorialHolder = overlay;
        c->tutorialPhaseListSO = &list;
        return c;
    }
    // With force off, the step does not start along with its phase and has to be reached by name
    // or through another step's nextStep. The phase may be null for a step reached only that way.
    // The listeners capture the fixture and write "name starts", "name enters" and "name exits"
    // into trace.
    TutorialStep* AddStep(TutorialController* c, const std::string& name, TutorialPhaseSO* phase, bool force = true) {
        auto* step = GameObject::Create(name, c->transform())->AddComponent<TutorialStep>();
        step->tutorialPhaseSO = phase;
        step->forceInitializeOnStart = force;
        step->OnEnterPhaseImmediately.AddListener([this, name] { trace.push_back(name + " starts"); });
        step->OnEnterPhaseAfterDelay.AddListener([this, name] { trace.push_back(name + " enters"); });
        step->OnExitPhase.AddListener([this, name] { trace.push_back(name + " exits"); });
        return step;
    }
    // Names only, in the order sent; repeats are kept, so a double send shows up.
    std::vector<std::string> Sent() const {
        std::vector<std::string> names;
        for (auto& e : cloud->events) names.push_back(e.name);
        return names;
    }

    TutorialPhaseListSO list;
    // Owns the phases for the whole test, even after the list has been cleared, so steps that
    // still point at an old phase stay valid.
    std::vector<std::unique_ptr<TutorialPhaseSO>> phases;
    // Null until Controller runs, and stale between destroying an overlay and the next Controller
    // call.
    TutorialMenuHelper* overlay = nullptr;
    std::vector<std::string> trace;
    std::shared_ptr<sdk::RecordingSink> cloud = std::make_shared<sdk::RecordingSink>();
};

TEST_F(TutorialControllerTest, ACheckpointIsAWholeCaseSensitivePartOfTheStoredIds) {
    TutorialController::SaveTutorialCheckpoints("Tut_TapToSwitchBalls");
    EXPECT_EQ(TutorialController::LoadTutorialCheckpoints(), "Tut_TapToSwitchBalls") << "no '#' before the first id";
    TutorialController::SaveTutorialCheckpoints("Tut_ShopExplained");
    EXPECT_EQ(TutorialController::LoadTutorialCheckpoints(), "Tut_TapToSwitchBalls#Tut_ShopExplained");
    EXPECT_TRUE(TutorialController::CheckIfPhaseCompleted("Tut_ShopExplained"));
    EXPECT_FALSE(TutorialController::CheckIfPhaseCompleted("tut_shopexplained"));
    // "Tut_Shop" is the beginning of a stored id, so a plain substring search would wrongly find
    // it.
    EXPECT_FALSE(TutorialController::CheckIfPhaseCompleted("Tut_Shop"));
    TutorialController::SaveTutorialCheckpoints("Tut_BuildSystem");
    EXPECT_EQ(TutorialController::LoadTutorialCheckpoints(),
              "Tut_TapToSwitchBalls#Tut_ShopExplained#Tut_BuildSystem");
    TutorialController::SaveTutorialCheckpoints("Tut_ShopExplained");
    EXPECT_EQ(TutorialController::LoadTutorialCheckpoints(),
              "Tut_TapToSwitchBalls#Tut_ShopExplained#Tut_BuildSystem")
        << "a completed phase is not stored twice";
}

TEST_F(TutorialControllerTest, GameplayPhasesRunInListOrderOnTheirLevel) {
    // First in the list but meant for level 4, so it has to be passed over on level 3.
    Phase("Tut_Other", 4);
    TutorialPhaseSO* first = Phase("Tut_First", 3);
    TutorialPhaseSO* second = Phase("Tut_Second", 3);
    // The first pass stores nothing and gets Tut_First. The second stores Tut_First as done, so
    // the choice moves on to Tut_Second on the same level.
    for (const char* done : {"", "Tut_First"}) {
        if (*done) TutorialController::SaveTutorialCheckpoints(done);
        TutorialController* c = Controller(true);
        AddStep(c, "FirstStep", first);
        AddStep(c, "SecondStep", second);
        Step();
        TutorialController::Initialize(3, -1);
        EXPECT_TRUE(TutorialController::tutorialAvailable);
        EXPECT_EQ(TutorialController::RunningPhase(), *done ? second : first);
        EXPECT_EQ(c->currentPhase->name(), *done ? "SecondStep" : "FirstStep");
        // The old controller is destroyed and a frame stepped before the next pass builds its own,
        // as the static calls take no controller argument.
        engine::Destroy(c->gameObject());
        Step();
    }
}

TEST_F(TutorialControllerTest, AMapPhaseRunsAfterItsLevelAndWithTheLesserCheckBeforeIt) {
    struct Case {
        bool lesser;
        int unlocked;
        bool runs;
    };
    // The phase follows level 5, so the plain check wants exactly 6 unlocked: 5 and 7 both fail.
    // The lesser check also accepts 1 and 5, but still refuses 7 and 12.
    for (const Case& k : {Case{false, 6, true}, Case{false, 5, false}, Case{false, 7, false}, Case{true, 1, true},
                          Case{true, 5, true}, Case{true, 6, true}, Case{true, 7, false}, Case{true, 12, false}}) {
        // Without this, phases from earlier passes would stay in the list and could be picked
        // instead.
        list.allTutorialPhases.clear();
        TutorialPhaseSO* phase = Phase("Tut_Map", -1, 5, k.lesser);
        LevelController::SetUnlockLevel(k.unlocked);
        TutorialController* c = Controller(false);
        AddStep(c, "MapStep", phase);
        Step();
        c->CheckRewarding(true);
        EXPECT_EQ(TutorialController::tutorialAvailable, k.runs) << "unlocked " << k.unlocked << " lesser " << k.lesser;
        engine::Destroy(c->gameObject());
        Step();
    }
}

TEST_F(TutorialControllerTest, TheMapLinkEntersAfterATenthOfASecondUnlessTheStepBeforeWasSkipped) {
    TutorialPhaseSO* phase = Phase("Tut_Map", -1, 0);
    // Level 1 unlocked matches a phase that follows level 0, by the same plus-one rule as above.
    LevelController::SetUnlockLevel(1);
    for (bool skipped : {false, true}) {
        TutorialController* c = Controller(false);
        TutorialStep* step = AddStep(c, "MapStep", phase);
        // Longer than the link's own delay, so the test can tell whether the value was replaced by
        // 0.1 or left alone.
        step->delayBeforeEnter = 2;
        Step();
        SceneInput::SetEnabled(false);
        c->CheckRewarding(skipped);
        EXPECT_FLOAT_EQ(step->delayBeforeEnter, skipped ? 2.0f : 0.1f);
        EXPECT_TRUE(SceneInput::IsEnabled()) << "the phase takes the visit over with input";
        EXPECT_TRUE(overlay->IsGraphicsEnabled());
        c->CheckRewarding(skipped);  // initialised once
        // The trace is not cleared between passes: one start after the first and two after the
        // second. A repeated initialisation would already give two in the first pass.
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "MapStep starts"), skipped ? 2 : 1);
        engine::Destroy(c->gameObject());
        engine::Destroy(overlay->gameObject());
        Step();
    }
}

TEST_F(TutorialControllerTest, WithoutAPhaseTheOverlayAndStepsHideAndTheLinkReportsSkipped) {
    TutorialController* c = Controller(false);
    TutorialStep* step = AddStep(c, "Unused", Phase("Tut_Later", -1, 30));
    std::vector<bool> reports;
    c->AssignActionOnFinishedRewarding([&reports](bool skipped) { reports.push_back(skipped); });
    Step();
    c->CheckRewarding(false);
    // The report is true although false was passed in: it tells the next link that no tutorial ran
    // here, and does not echo the argument.
    EXPECT_EQ(reports, (std::vector<bool>{true}));
    EXPECT_FALSE(TutorialController::blockerEnabled);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    EXPECT_FALSE(step->gameObject()->activeSelf());
}

TEST_F(TutorialControllerTest, APhaseWhoseEntryStepDoesNotStartItselfLeavesInputAndTheChainGoing) {
    TutorialPhaseSO* phase = Phase("Tut_ByName", -1, 0);
    LevelController::SetUnlockLevel(1);
    TutorialController* c = Controller(false);
    // The phase matches the unlocked level, but its single step has force off, so nothing starts
    // by itself.
    AddStep(c, "Later", phase, false);
    std::vector<bool> reports;
    c->AssignActionOnFinishedRewarding([&reports](bool skipped) { reports.push_back(skipped); });
    Step();
    SceneInput::SetEnabled(false);
    c->CheckRewarding(false);
    EXPECT_TRUE(TutorialController::tutorialAvailable) << "its steps can still be started by name";
    EXPECT_FALSE(TutorialController::blockerEnabled);
    EXPECT_TRUE(SceneInput::IsEnabled());
    // The chain has to hear "skipped" in this case too, or whatever waits on the rewards would
    // hang.
    EXPECT_EQ(reports, (std::vector<bool>{true}));
    EXPECT_TRUE(TutorialController::ActivateTutorialStep("Later"));
    EXPECT_FALSE(TutorialController::ActivateTutorialStep("Missing"));
}

TEST_F(TutorialControllerTest, AStepEntersInGameTimeOrWhilePausedInRealTimeAndEitherWaitCanBeCancelled) {
    TutorialPhaseSO* phase = Phase("Tut_Level", 2);
    TutorialController* c = Controller(true);
    TutorialStep* first = AddStep(c, "First", phase);
    // No phase and no forced start: this step is reached only through First's nextStep.
    TutorialStep* second = AddStep(c, "Second", nullptr, false);
    first->delayBeforeEnter = 1;
    second->delayBeforeEnter = 1;
    first->nextStep = second;
    Step();
    TutorialController::Initialize(2, -1);
    EXPECT_EQ(trace, (std::vector<std::string>{"First starts"}));
    // Slightly more than the one-second delay, so the entry has fired by the end of the wait.
    StepSeconds(1.05);
    EXPECT_EQ(trace.back(), "First enters");

    // Paused play: the entry counts real time.
    engine::Time::SetTimeScale(0);
    c->GoToNextPhase();
    EXPECT_EQ(trace.back(), "Second starts");
    StepSeconds(1.05);
    EXPECT_EQ(trace.back(), "Second enters");

    // A paused entry cancelled by moving on never fires late.
    second->nextStep = first;
    // Starts Second's one-second wait again with time still stopped. Making it the current step by
    // hand lets GoToNextPhase leave it before that wait is over.
    second->InitializePhase(c, -1);
    c->currentPhase = second;
    c->GoToNextPhase();
    StepSeconds(2);
    // The one entry is from the earlier part. Two seconds outlast both delays, so a wait that
    // survived the move would have made it two.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Second enters"), 1);
    EXPECT_EQ(trace.back(), "First enters");
}

TEST_F(TutorialControllerTest, LeavingASavingStepCompletesThePhaseOnceAndTapsCountOnlyWhileEnabled) {
    TutorialPhaseSO* phase = Phase("Tut_Level", 2);
    TutorialController* c = Controller(true);
    TutorialStep* step = AddStep(c, "Intro", phase);
    step->savePhaseOnExit = true;
    int afterExit = 0;
    step->delayForActionAfterExitPhase = 0.5f;
    step->ActionAfterExitPhase.AddListener([&afterExit] { ++afterExit; });
    Step();
    TutorialController::Initialize(2, -1);
    // Enabling the button does not enable the click, so the tap below must do nothing.
    c->EnableNextButton();

    c->ButtonClicked_TapToContinue();
    EXPECT_FALSE(TutorialController::CheckIfPhaseCompleted("Tut_Level")) << "a tap before the click is enabled";
    c->EnableClickAfterDelay(0.3f);
    // The click opens after 0.3 seconds: still closed at 0.2, open at 0.4 after the second wait.
    StepSeconds(0.2);
    c->ButtonClicked_TapToContinue();
    EXPECT_FALSE(c->clickEnabled);
    StepSeconds(0.2);
    ASSERT_TRUE(c->clickEnabled);
    c->ButtonClicked_TapToContinue();
    EXPECT_TRUE(TutorialController::CheckIfPhaseCompleted("Tut_Level"));
    EXPECT_FALSE(c->clickEnabled);
    EXPECT_FALSE(overlay->buttonTapToContinue->gameObject()->activeSelf());
    EXPECT_EQ(trace.back(), "Intro exits");

    // A second exit of the same step: the checkpoint stays single, but the exit action is
    // scheduled again.
    c->InvokeOnExitPhase();
    EXPECT_EQ(TutorialController::LoadTutorialCheckpoints(), "Tut_Level");
    EXPECT_EQ(afterExit, 0);
    // No frame passed between the two exits, so both half-second delays run out within this one
    // wait.
    StepSeconds(0.55);
    EXPECT_EQ(afterExit, 2) << "each exit raises its action after the real-time delay";
}

TEST_F(TutorialControllerTest, OneShotEventsAreSentOncePerInstallationByTheirLineInTheList) {
    const TutorialEvents events = TutorialEvents::Load();
    ASSERT_FALSE(events.eventsList.empty());
    EXPECT_EQ(events.eventsList[0].id, 1);
    EXPECT_EQ(events.eventsList[0].name, "Tutorial_End");

    TutorialController::LogFirebaseEvent("Tutorial_Show_Rate");
    TutorialController::LogFirebaseEvent("Tutorial_Show_Rate");
    TutorialController::LogFirebaseEvent("Tutorial_End");
    TutorialController::LogFirebaseEvent("Tutorial_Not_Listed");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Tutorial_Show_Rate", "Tutorial_End"}));
    EXPECT_TRUE(Logged("[event] ALREADY SAVED: Tutorial_Show_Rate"));
    EXPECT_TRUE(Logged("Tutorial_Not_Listed is not listed"));
    // The id is looked up by name, so the check does not depend on where this event stands in the
    // list.
    int rate = 0;
    for (const auto& e : events.eventsList)
        if (e.name == "Tutorial_Show_Rate") rate = e.id;
    // Ids are stored in the order sent and joined by '#'. The repeated and the unlisted event
    // leave no entry.
    EXPECT_EQ(PlayerPrefs::GetString(TutorialEvents::PREFS_NAME), std::to_string(rate) + "#1");

    // A new scene's list reads what was sent, and resets the action counters.
    TutorialEvents::switchedBallsCounter = 4;
    const TutorialEvents rebuilt = TutorialEvents::Build();
    EXPECT_TRUE(rebuilt.CheckIfEventTriggered("Tutorial_End"));
    EXPECT_FALSE(rebuilt.CheckIfEventTriggered("Tutorial_Hide_Rate"));
    EXPECT_EQ(TutorialEvents::switchedBallsCounter, 0);
}

TEST_F(TutorialControllerTest, PhaseEventsReplaceTheDollarAndSkipReplaysAndTheSkippedOne) {
    TutorialPhaseSO* phase = Phase("Tut_Level", 1);
    // The last field is the count at which the conditional check sends the event: the loss event
    // wants 1.
    phase->events = {{TutEventAction::LEVEL_WIN, "Tutorial_Level_$_Won", 0},
                     {TutEventAction::LEVEL_LOSE, "Tutorial_Level_$_Lost", 1}};
    EXPECT_EQ(phase->GetEventNameForAction(TutEventAction::LEVEL_WIN), "Tutorial_Level_1_Won");
    EXPECT_EQ(phase->GetEventNameForAction(TutEventAction::BOMB_USED), "");
    TutorialController* c = Controller(true);
    AddStep(c, "Intro", phase);
    Step();
    TutorialController::Initialize(1, -1);

    // Level 1 is played with level 3 unlocked, which makes it a replay.
    LevelController::SetUnlockLevel(3);
    LevelController::SetCurrentLevel(1);
    TutorialController::CheckFirebaseEventForAction(TutEventAction::LEVEL_WIN, false);
    EXPECT_TRUE(Sent().empty()) << "a replayed level sends no phase event";
    TutorialController::CheckFirebaseEventForActionWithCondition(TutEventAction::LEVEL_LOSE, 2, true);
    EXPECT_TRUE(Sent().empty()) << "the counter is not at its target";
    TutorialController::CheckFirebaseEventForActionWithCondition(TutEventAction::LEVEL_LOSE, 1, true);
    // Still the same replay: passing true is what lets the event through, where false held it
    // back.
    TutorialController::CheckFirebaseEventForAction(TutEventAction::LEVEL_WIN, true);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Tutorial_Level_1_Lost", "Tutorial_Level_1_Won"}));

    // The flag swallows one event and clears itself. The swallowed event does not count as sent,
    // so the same name goes out on the next call.
    c->SkipNextTutorialEvent = true;
    TutorialController::CheckToLogFirebaseEvent("Tutorial_BombPowerUp_ClickOnBomb");
    EXPECT_FALSE(c->SkipNextTutorialEvent);
    EXPECT_EQ(Sent().size(), 2u);
    TutorialController::CheckToLogFirebaseEvent("Tutorial_BombPowerUp_ClickOnBomb");
    EXPECT_EQ(Sent().back(), "Tutorial_BombPowerUp_ClickOnBomb");
}

TEST_F(TutorialControllerTest, TheTutorialEndIsSentOnceButItsLevelMovesUp) {
    LevelController::SetCurrentLevel(3);
    TutorialController::TutorialEndEvent();
    EXPECT_EQ(PlayerPrefs::GetInt(TutorialController::TUTORIAL_END_LEVEL, -1), 3);
    TutorialController::TutorialEndEvent();
    // A lower level must not pull the stored one down: after 3, 3 and 2 it is still 3, and only 7
    // raises it.
    LevelController::SetCurrentLevel(2);
    TutorialController::TutorialEndEvent();
    EXPECT_EQ(PlayerPrefs::GetInt(TutorialController::TUTORIAL_END_LEVEL, -1), 3);
    LevelController::SetCurrentLevel(7);
    TutorialController::TutorialEndEvent();
    EXPECT_EQ(PlayerPrefs::GetInt(TutorialController::TUTORIAL_END_LEVEL, -1), 7);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Tutorial_End"}));
}

TEST_F(TutorialControllerTest, APhaseStartedByHandRunsWhetherDoneOrNotAndGivesInputBack) {
    // Neither the stored checkpoint nor the trigger after level 40 may stop a start by id.
    TutorialPhaseSO* phase = Phase("Tut_BuildSystem", -1, 40);
    TutorialController::SaveTutorialCheckpoints("Tut_BuildSystem");
    TutorialController* c = Controller(false);
    AddStep(c, "Build", phase);
    Step();
    SceneInput::SetEnabled(false);
    TutorialController::InitializePhaseManually("Tut_BuildSystem");
    EXPECT_TRUE(TutorialController::tutorialAvailable);
    EXPECT_TRUE(TutorialController::blockerEnabled);
    // No frame has been stepped since the call, so the step starts within it.
    EXPECT_EQ(trace, (std::vector<std::string>{"Build starts"}));
    EXPECT_TRUE(SceneInput::IsEnabled());
    // These two lookups ignore case, unlike the check for completed phases.
    EXPECT_TRUE(c->CheckCurrentPhaseByID("tut_buildsystem"));
    EXPECT_TRUE(c->CheckCurrentStepByName("BUILD"));
}

}  // namespace
