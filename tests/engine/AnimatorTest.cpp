/*
 * Parses controllers from JSON text, puts them on animators and steps a test world to see which
 * state, time, events and curve values come out. A parsed controller is set on a component, and
 * plays, triggers and bools asked for between frames are acted on by the next steps. AnimatorTest
 * covers parsing, loading and plain playback, while AnimatorFlowTest adds a receiver on the
 * animator's own object to observe events and transitions. Refused input is checked both by its
 * result and by what it logs, so the wording of the log messages is part of what is tested.
 */
#include "engine/Animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Arrival and Departure share the clip WinArrival with different lengths, which makes a lookup by
// clip name ambiguous on purpose. Idle names no clip and lasts 1 s, so its normalised time equals
// its seconds during the first loop.
constexpr const char* WIN_SCREEN = R"({
  "states": [
    { "name": "Idle", "length": 1.0, "loop": true },
    { "name": "Arrival", "clip": "WinArrival", "length": 0.5 },
    { "name": "Departure", "clip": "WinArrival", "length": 0.75 }
  ]
})";

class AnimatorTest : public TestWorld {
protected:
    Animator* MakeAnimator() {
        auto* a = GameObject::Create("Screen")->AddComponent<Animator>();
        a->SetController(Animator::ParseController("WinScreen", WIN_SCREEN));
        return a;
    }
};

TEST_F(AnimatorTest, ReadsStatesWithTheirClipsLengthsAndLoops) {
    auto c = Animator::ParseController("WinScreen", WIN_SCREEN);
    // The checks below dereference the controller and index its states, so a failure here has to
    // end the test.
    ASSERT_TRUE(c);
    ASSERT_EQ(c->states.size(), 3u);
    EXPECT_EQ(c->states[0].clip, "Idle") << "the clip is named after the state unless given";
    EXPECT_TRUE(c->states[0].loop);
    EXPECT_EQ(c->states[1].clip, "WinArrival");
    EXPECT_FALSE(c->states[1].loop);
    EXPECT_FLOAT_EQ(c->states[1].length, 0.5f);
}

TEST_F(AnimatorTest, MalformedControllersAreRefusedNamingTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // Each text has one fault, paired with a piece of the message it must log. The path counts
    // from 0: with the bad "loop" in the second state, the message has to say states[1] and not
    // just name the field.
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {R"({"states": 3})", "\"states\""},
        {R"({"states": [{"length": 1}]})", "states[0].name"},
        {R"({"states": [{"name": "A", "length": -1}]})", "states[0].length"},
        {R"({"states": [{"name": "A", "length": 1}, {"name": "B", "length": 1, "loop": "yes"}]})",
         "states[1].loop"},
        {R"({"states": [{"name": "A", "length": 1, "clip": 4}]})", "states[0].clip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_FALSE(Animator::ParseController("Broken", c.json));
        EXPECT_TRUE(Logged(c.field));
        EXPECT_TRUE(Logged("'Broken'"));
    }
}

TEST_F(AnimatorTest, LoadsControllersFromTheAnimationsFolder) {
    auto root = saveDir() / "assets";
    std::filesystem::create_directories(root / "Animations");
    std::ofstream(root / "Animations" / "AnimatorTestScreen.json") << WIN_SCREEN;
    // The assets path is shared by the whole process. It is put back before the first ASSERT,
    // because a failing ASSERT leaves the test at once and would keep later tests on this folder.
    auto previous = Application::assetsPath();
    Application::SetAssetsPath(root);
    auto loaded = Animator::LoadController("AnimatorTestScreen");
    auto missing = Animator::LoadController("AnimatorTestNothing");
    Application::SetAssetsPath(previous);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->states.size(), 3u);
    // The assets path has been put back by now, yet the same object is returned, so the controller
    // is kept by its name and not read again.
    EXPECT_EQ(Animator::LoadController("AnimatorTestScreen"), loaded) << "read once and shared";
    EXPECT_FALSE(missing);
    EXPECT_TRUE(Logged("AnimatorTestNothing"));
}

TEST_F(AnimatorTest, StartsInTheFirstStateAndPlaysByNameAtTheNextUpdate) {
    Animator* a = MakeAnimator();
    EXPECT_EQ(a->currentState(), "Idle");
    // 30 frames of 1/60 s are 0.5 s, half of Idle's 1 s.
    Step(30);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 0.02f);
    a->Play("Arrival");
    EXPECT_TRUE(a->IsInState("Idle")) << "a play takes effect at the next update";
    Step();
    EXPECT_TRUE(a->IsInState("Arrival"));
    // The step that took the play already ran one frame of Arrival. With 14 more that makes 15
    // frames, 0.25 s, half of its 0.5 s.
    Step(14);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 0.02f);
    a->Play("Nowhere");
    Step();
    EXPECT_TRUE(a->IsInState("Arrival"));
    EXPECT_TRUE(Logged("Nowhere"));
}

TEST_F(AnimatorTest, StandsStillWhileItsObjectIsInactive) {
    Animator* a = MakeAnimator();
    a->gameObject()->SetActive(false);
    Step(30);
    EXPECT_EQ(a->normalizedTime(), 0.0f);
    a->gameObject()->SetActive(true);
    Step(30);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 0.02f);
}

TEST_F(AnimatorTest, ShownAgainItResumesOrRestartsItsFirstStateWhenAskedTo) {
    for (bool restart : {false, true}) {
        Animator* a = MakeAnimator();
        a->restartOnEnable = restart;
        a->Play("Arrival");
        // 16 frames are about 0.27 s, a little over half of Arrival. The state is neither at 0 nor
        // at its end, so resuming and restarting give different results.
        Step(16);
        a->gameObject()->SetActive(false);
        a->gameObject()->SetActive(true);
        EXPECT_EQ(a->currentState(), restart ? "Idle" : "Arrival");
        // Checks both ways at once: the time must be 0 after a restart and must not be 0 after a
        // resume.
        EXPECT_EQ(a->normalizedTime() == 0.0f, restart);
    }
}

TEST_F(AnimatorTest, ClipLengthIsThatOfTheFirstClipOfThatExactName) {
    Animator* a = MakeAnimator();
    // The clip is 0.5 s long in Arrival and 0.75 s in Departure; the state listed first decides.
    EXPECT_EQ(a->GetClipLength("WinArrival"), 0.5f);
    EXPECT_EQ(a->GetClipLength("Idle"), 1.0f);
    EXPECT_FALSE(a->GetClipLength("winarrival"));
    EXPECT_FALSE(a->GetClipLength("Arrival")) << "states and clips are named apart";
}

// Arrival runs once and moves to Idle at exit time 1, its full length. Idle loops until the
// trigger Close leads to Leave or the bool Shaking leads to Shake, which returns when Shaking is
// false. The outer transition on Again belongs to no state and so can be taken from each of them.
// Leave has no transition of its own.
constexpr const char* POPUP = R"({
  "states": [
    { "name": "Arrival", "length": 0.5,
      "events": [ { "time": 0, "function": "Begin" }, { "time": 0.5, "function": "Arrived" } ],
      "transitions": [ { "to": "Idle", "exitTime": 1 } ] },
    { "name": "Idle", "length": 0.25, "loop": true,
      "events": [ { "time": 0.1, "function": "Blink" } ],
      "transitions": [ { "to": "Leave", "trigger": "Close" },
                       { "to": "Shake", "bool": "Shaking" } ] },
    { "name": "Shake", "length": 1, "loop": true,
      "transitions": [ { "to": "Idle", "bool": "Shaking", "value": false } ] },
    { "name": "Leave", "length": 0.2, "events": [ { "time": 0.2, "function": "Gone" } ] }
  ],
  "transitions": [ { "to": "Arrival", "trigger": "Again" } ]
})";

// Keeps the names of the messages it gets in order of arrival, so tests can check both their order
// and how often each came.
class Receiver : public Behaviour, public MessageReceiver {
public:
    std::vector<std::string> calls;
    // The handlers hold this object's address and a copy of the pointer m. The copy stays valid
    // after the loop because it points to a string literal.
    Receiver() {
        for (const char* m : {"Begin", "Arrived", "Blink", "Gone"})
            AddMessage(m, [this, m] { calls.emplace_back(m); });
    }
};

class AnimatorFlowTest : public TestWorld {
protected:
    // The receiver sits on the same object as the animator, where the events look for it. A failed
    // ASSERT in SetUp keeps the test body from running with an animator that has no controller.
    void SetUp() override {
        TestWorld::SetUp();
        auto* go = GameObject::Create("Popup");
        receiver = go->AddComponent<Receiver>();
        animator = go->AddComponent<Animator>();
        animator->SetController(Animator::ParseController("Popup", POPUP));
        ASSERT_TRUE(animator->runtimeAnimatorController());
    }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(receiver->calls.begin(), receiver->calls.end(), call));
    }
    Receiver* receiver = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorFlowTest, EventsCallNamedMethodsOnceAtTheirTimeAndOncePerLoop) {
    Step();
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Begin"})) << "an event at 0 fires as the state begins";
    // Together with the first step this passes 0.5 s, which is both the time of the Arrived event
    // and the exit time. The event at the very end must still fire although the state is left
    // there.
    StepSeconds(0.5);
    EXPECT_EQ(Count("Arrived"), 1);
    EXPECT_TRUE(animator->IsInState("Idle")) << "the exit time moved it on";
    // Idle has only just begun, so one second crosses its Blink mark at about 0.1, 0.35, 0.6 and
    // 0.85 s of its own time.
    StepSeconds(1.0);  // four loops of 0.25 s
    EXPECT_EQ(Count("Blink"), 4);
    EXPECT_EQ(Count("Begin"), 1);
}

TEST_F(AnimatorFlowTest, TriggersWaitUntilATransitionTakesThem) {
    animator->SetTrigger("Close");
    // 0.3 s is short of Arrival's 0.5 s, so the trigger is set while no transition can use it.
    StepSeconds(0.3);
    EXPECT_TRUE(animator->IsInState("Arrival")) << "no transition from Arrival uses it";
    EXPECT_TRUE(animator->IsTriggerSet("Close"));
    // 0.6 s in all is past Arrival's end. The extra step gives Idle a frame in which to take the
    // waiting trigger.
    StepSeconds(0.3);
    Step();
    EXPECT_TRUE(animator->IsInState("Leave")) << "taken once Idle is reached";
    // Taking the transition uses the trigger up; otherwise it would fire again the next time Idle
    // is reached.
    EXPECT_FALSE(animator->IsTriggerSet("Close"));
    // Longer than Leave's 0.2 s, so its event at the very end is reached. Leave does not loop,
    // hence a single Gone.
    StepSeconds(0.3);
    EXPECT_EQ(Count("Gone"), 1);
    animator->SetTrigger("Again");
    Step();
    EXPECT_TRUE(animator->IsInState("Arrival")) << "a transition from any state";
}

TEST_F(AnimatorFlowTest, BoolsHoldAStateWhileSet) {
    // The play and the bool are both set before any update. Two frames leave room for entering
    // Idle and then for its transition to Shake.
    animator->Play("Idle");
    animator->SetBool("Shaking", true);
    Step(2);
    EXPECT_TRUE(animator->IsInState("Shake"));
    Step(30);
    EXPECT_TRUE(animator->IsInState("Shake"));
    animator->SetBool("Shaking", false);
    Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->GetBool("Shaking"));
}

TEST_F(AnimatorFlowTest, UnknownNamesAndMissingReceiversAreLoggedAndChangeNothing) {
    // Both names are misspelt on purpose: no transition of the controller uses them, so they are
    // refused instead of being stored as new parameters.
    animator->SetTrigger("Clsoe");
    animator->SetBool("Shakign", true);
    EXPECT_FALSE(animator->IsTriggerSet("Clsoe"));
    EXPECT_TRUE(Logged("'Clsoe'"));
    EXPECT_TRUE(Logged("'Shakign'"));
    auto c = Animator::ParseController("Stray", R"({"states": [
        {"name": "A", "length": 1, "events": [{"time": 0.5, "function": "Nobody"}]}]})");
    // This object gets no Receiver, so the event at 0.5 s finds nobody to call.
    auto* go = GameObject::Create("Stray");
    go->AddComponent<Animator>()->SetController(c);
    StepSeconds(1);
    EXPECT_TRUE(Logged("no receiver for the message 'Nobody'"));
}

TEST_F(AnimatorFlowTest, MalformedEventsAndTransitionsAreRefusedNamingTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // Among the faults are an event at 2 s in a state of 1 s, a target state that does not exist,
    // a transition with no condition at all, and a number where the bool's value belongs.
    const Case cases[] = {
        {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 2, "function": "F"}]}]})",
         "states[0].events[0].time"},
        {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 0.5}]}]})", "states[0].events[0].function"},
        {R"({"states": [{"name": "A", "length": 1, "transitions": [{"to": "B", "trigger": "T"}]}]})",
         "leads to 'B'"},
        {R"({"states": [{"name": "A", "length": 1, "transitions": [{"to": "A"}]}]})", "needs a trigger"},
        {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"to": "A", "bool": "B", "value": 1}]})",
         "transitions[0].value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_FALSE(Animator::ParseController("Broken", c.json));
        EXPECT_TRUE(Logged(c.field));
    }
}

// A state's curves move and show objects below the animator as its time runs, at
// the speed of its float parameter, wrapping with the loop.
TEST_F(AnimatorFlowTest, CurvesDriveObjectsBelowTheAnimatorAtTheSpeedOfAFloatParameter) {
    GameObject* root = GameObject::Create("Bar");
    GameObject* arrow = GameObject::Create("Arrow", root->transform());
    // The curve drives x alone. A y other than 0 shows whether writing x also resets y.
    RectTransform::Of(arrow)->SetAnchoredPosition({0, -26});
    // Glow lies two levels down, so the path "Glows/Glow" has to be followed child by child.
    GameObject* glow = GameObject::Create("Glow", GameObject::Create("Glows", root->transform())->transform());
    auto* a = root->AddComponent<Animator>();
    a->SetController(Animator::ParseController("Swing", R"({"floats": {"Speed": 2}, "states": [
        {"name": "Swing", "length": 2, "loop": true, "speedParameter": "Speed", "curves": [
            {"path": "Arrow", "property": "anchoredPosition.x", "keys": [[0, -100], [1, 100], [2, -100]]},
            {"path": "Glows/Glow", "property": "active", "keys": [[0, 0], [0.5, 1], [1.5, 0]]}]}]})"));
    ASSERT_TRUE(a->runtimeAnimatorController());
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 2);
    struct Case {
        double seconds;  // game time run since the last case
        float x;
        bool lit;
    };
    // At speed 2 a tenth of a second is a fifth of a second of the clip (a frame moves the arrow about 7).
    const Case atSpeed2[] = {{0.3, 20, true}, {0.2, 100, true}, {0.3, -20, false}, {0.375, -30, false}};
    // The seconds add up over the cases. 0.3 s is clip time 0.6, where x is -100 + 200 * 0.6 = 20.
    // After 0.5 s it is 1.0, x 100; after 0.8 s it is 1.6, x -20, with the glow off since 1.5.
    // After 1.175 s it is 2.35, which wraps to 0.35: x is -30 and the glow, due at 0.5, is still
    // off.
    for (const Case& c : atSpeed2) {
        SCOPED_TRACE(c.x);
        StepSeconds(c.seconds);
        EXPECT_NEAR(RectTransform::Of(arrow)->anchoredPosition().x, c.x, 7.0f);
        EXPECT_FLOAT_EQ(RectTransform::Of(arrow)->anchoredPosition().y, -26);  // left alone
        EXPECT_EQ(glow->activeSelf(), c.lit);
    }
    // Speed 0 freezes the clip time, so the position must stay exactly the same, without the
    // one-frame tolerance used above.
    a->SetFloat("Speed", 0);
    const float stopped = RectTransform::Of(arrow)->anchoredPosition().x;
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(RectTransform::Of(arrow)->anchoredPosition().x, stopped);
    a->SetFloat("Nobody", 1);
    EXPECT_TRUE(Logged("float 'Nobody' is declared by no state"));

    // In turn: a property that is not known, keys whose times run backwards, a curve without keys,
    // and a speed parameter that is not a name.
    for (const char* bad : {
             R"({"states": [{"name": "A", "length": 1, "curves": [{"property": "colour", "keys": [[0, 1]]}]}]})",
             R"({"states": [{"name": "A", "length": 1, "curves": [{"property": "active", "keys": [[1, 1], [0, 0]]}]}]})",
             R"({"states": [{"name": "A", "length": 1, "curves": [{"property": "active", "keys": []}]}]})",
             R"({"states": [{"name": "A", "length": 1, "speedParameter": 3}]})",
         }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Animator::ParseController("Broken", bad));
        EXPECT_TRUE(Logged("states[0]."));
    }
}

}  // namespace
