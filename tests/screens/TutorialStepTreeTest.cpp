/*
 * Turns JSON step descriptions into child objects of a TutorialController and checks both
 * outcomes: good text gives linked, callable steps, bad text gives faults and no children. The
 * first two tests pass literal JSON to BuildFromText under a made-up asset name, while the last
 * loads the two authored files through Build. In all three the returned fault list is the verdict,
 * and the controller's transform is where built steps are looked up. The authored test also
 * gathers which phases the steps save and holds them against the phase list and the event list.
 */
#include "screens/TutorialStepTree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "screens/TutorialController.h"
#include "screens/TutorialEvents.h"
#include "screens/TutorialPhaseListSO.h"
#include "screens/TutorialStep.h"
#include "tests/support/TestWorld.h"

namespace {

class TutorialStepTreeTest : public TestWorld {
protected:
    // Makes a new object on each call, so a build starts from a controller without children and
    // the child counts below belong to that build alone.
    TutorialController* Controller() {
        return engine::GameObject::Create("TutorialController")->AddComponent<TutorialController>();
    }
    // The fixed asset name is the prefix that the refusal test expects on its faults.
    std::vector<std::string> Build(const std::string& text, TutorialController* c) {
        return TutorialStepTree::BuildFromText(text, "Tutorial/Test", *c);
    }
};

// One names Two before Two has been described, and Two names One back, so the test covers a
// forward and a backward link in the same file.
TEST_F(TutorialStepTreeTest, StepsAreBuiltInOrderWithTheirLinksAndBoundCalls) {
    TutorialController* c = Controller();
    const auto faults = Build(R"({"steps": [
        {"name": "One", "phase": "Tutorial/Phases/Tut_Level1", "delayBeforeEnter": 0.5,
         "forceInitializeOnStart": true, "nextStep": "Two",
         "OnEnterPhaseImmediately": [{"call": "EnableClick"}],
         "OnExitPhase": [{"call": "ToggleBlocker", "arg": false}, {"call": "GoToNextPhase"}]},
        {"name": "Two", "savePhaseOnExit": true, "nextStepAlternative": "One"}]})",
                              c);
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(faults.empty()) << faults.front();
    ASSERT_EQ(c->transform()->childCount(), 2);
    auto* one = c->transform()->GetChild(0)->gameObject()->GetComponent<TutorialStep>();
    auto* two = c->transform()->GetChild(1)->gameObject()->GetComponent<TutorialStep>();
    EXPECT_EQ(one->gameObject()->name(), "One");
    EXPECT_EQ(one->tutorialPhaseSO->phaseID, "Tut_Level1");
    EXPECT_FLOAT_EQ(one->delayBeforeEnter, 0.5f);
    EXPECT_EQ(one->nextStep.get(), two);
    EXPECT_EQ(two->nextStepAlternative.get(), one);
    EXPECT_TRUE(two->savePhaseOnExit);
    one->OnEnterPhaseImmediately.Invoke();
    EXPECT_TRUE(c->clickEnabled);
    // GoToNextPhase starts from the controller's current phase. With One set here, its nextStep
    // leads to Two, which the last check expects.
    c->currentPhase = one;
    // The flag is static and the bound call should lower it, so it is raised first; otherwise a
    // call that did nothing would pass as well.
    TutorialController::blockerEnabled = true;
    one->OnExitPhase.Invoke();
    EXPECT_FALSE(TutorialController::blockerEnabled);
    EXPECT_EQ(c->currentPhase.get(), two);
}

TEST_F(TutorialStepTreeTest, AFaultyFileIsRefusedWholeWithEachFaultNamingTheFile) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // Each row breaks one rule: the JSON itself, an operation's name, its argument's type, an
    // argument where none is taken, a link's target, a unique name, a phase path, a member's type
    // and a member's name.
    for (const Case& k : std::vector<Case>{
             {"not json", "Tutorial/Test: file: must be an object"},
             {R"({"steps": [{"name": "A", "OnExitPhase": [{"call": "Tut_Nothing"}]}]})", "unknown operation 'Tut_Nothing'"},
             {R"({"steps": [{"name": "A", "OnExitPhase": [{"call": "ToggleBlocker", "arg": 1}]}]})",
              "'ToggleBlocker' takes true or false"},
             {R"({"steps": [{"name": "A", "OnExitPhase": [{"call": "EnableClick", "arg": 1}]}]})",
              "'EnableClick' takes no argument"},
             {R"({"steps": [{"name": "A", "nextStep": "B"}]})", "links to no step 'B'"},
             {R"({"steps": [{"name": "A"}, {"name": "A"}]})", "a second step named 'A'"},
             {R"({"steps": [{"name": "A", "phase": "Tutorial/Phases/Nope"}]})", "no phase asset"},
             {R"({"steps": [{"name": "A", "delayBeforeEnter": "soon"}]})", "delayBeforeEnter: has the wrong type"},
             {R"({"steps": [{"name": "A", "savePhase": true}]})", "unknown member 'savePhase'"},
         }) {
        TutorialController* c = Controller();
        const auto faults = Build(k.text, c);
        ASSERT_FALSE(faults.empty()) << k.text;
        // The expected text is matched as a part, so the step and member that a fault also names
        // can be worded freely; the asset name has its own check below.
        EXPECT_THAT(faults.front(), ::testing::HasSubstr(k.fault)) << k.text;
        EXPECT_THAT(faults.front(), ::testing::StartsWith("Tutorial/Test")) << k.text;
        // A fault must leave no step behind, even where the broken step could have been created
        // before its fault was found.
        EXPECT_EQ(c->transform()->childCount(), 0) << k.text;
        // The old controller is destroyed and a frame passed before the next row makes its own.
        engine::Destroy(c->gameObject());
        Step();
    }
}

// The authored tutorial: every scene's steps load, every phase the game names is
// in the list with a step that saves it, and every one-shot name is listed.
TEST_F(TutorialStepTreeTest, TheAuthoredTutorialLoadsAndCoversWhatTheGameNames) {
    // Filled from both files before anything is compared, so a phase counts as saved when a step
    // in either scene saves it.
    std::set<std::string> saved;
    std::set<const TutorialPhaseSO*> ending;
    for (const char* file : {"Tutorial/Steps_Main", "Tutorial/Steps_Map"}) {
        TutorialController* c = Controller();
        const auto faults = TutorialStepTree::Build(file, *c);
        // A fault here does not end the test: the steps that were built are still read, and the
        // other file still gets its turn.
        EXPECT_TRUE(faults.empty()) << file << ": " << (faults.empty() ? "" : faults.front());
        for (engine::Transform* child : c->transform()->children()) {
            auto* step = child->gameObject()->GetComponent<TutorialStep>();
            // Both conditions must hold on the same step; one that has a phase but does not save
            // it on exit adds nothing.
            if (step->tutorialPhaseSO && step->savePhaseOnExit) saved.insert(step->tutorialPhaseSO->phaseID);
        }
    }
    const auto* list = engine::Resources::Load<TutorialPhaseListSO>(TutorialPhaseListSO::ASSET_PATH);
    bool level1 = false, end = false;
    const TutorialEvents events = TutorialEvents::Load();
    for (const TutorialPhaseSO* phase : list->allTutorialPhases) {
        // A null entry ends the test here, since the lines below read through the pointer.
        ASSERT_NE(phase, nullptr);
        EXPECT_TRUE(saved.count(phase->phaseID)) << phase->phaseID << " has no step that saves it";
        // The results are gathered over the whole list, so one phase is enough for each flag, but
        // the level number and the tutorial level must be found on the same phase.
        level1 |= phase->onGameplayLevel == 1 && phase->hasTutorialLevel;
        end |= phase->tutorialEndOnPhase;
        for (const auto& e : phase->events)
            EXPECT_TRUE(events.Contains(phase->GetEventNameForAction(e.action))) << phase->GetEventNameForAction(e.action);
    }
    EXPECT_TRUE(level1);
    EXPECT_TRUE(end);
    // These ids and the names below are spelled out, so renaming one in the assets alone fails
    // here.
    for (const char* id : {"Tut_Level1", "Tut_ShopExplained", "Tut_BuildSystem", "Tut_EventMissions",
                           "Tut_DiamondExplained", "Tut_TapToSwitchBalls", "Tut_PowerUpExplained"})
        EXPECT_NE(list->GetPhaseByID(id), nullptr) << id;
    for (const char* name : {"Tutorial_End", "Tutorial_Switch_ByUser", "Tutorial_BombPowerUp_ClickOnBomb",
                             "Tutorial_Show_RemoveAds", "Tutorial_Hide_RemoveAds", "Tutorial_Show_FreeRewards",
                             "Tutorial_Hide_FreeRewards", "Tutorial_Show_Rate", "Tutorial_Hide_Rate"})
        EXPECT_TRUE(events.Contains(name)) << name;
}

}  // namespace
