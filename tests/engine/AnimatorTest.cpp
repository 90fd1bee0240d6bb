#include "engine/Animator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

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
    auto previous = Application::assetsPath();
    Application::SetAssetsPath(root);
    auto loaded = Animator::LoadController("AnimatorTestScreen");
    auto missing = Animator::LoadController("AnimatorTestNothing");
    Application::SetAssetsPath(previous);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->states.size(), 3u);
    EXPECT_EQ(Animator::LoadController("AnimatorTestScreen"), loaded) << "read once and shared";
    EXPECT_FALSE(missing);
    EXPECT_TRUE(Logged("AnimatorTestNothing"));
}

TEST_F(AnimatorTest, StartsInTheFirstStateAndPlaysByNameAtTheNextUpdate) {
    Animator* a = MakeAnimator();
    EXPECT_EQ(a->currentState(), "Idle");
    Step(30);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 0.02f);
    a->Play("Arrival");
    EXPECT_TRUE(a->IsInState("Idle")) << "a play takes effect at the next update";
    Step();
    EXPECT_TRUE(a->IsInState("Arrival"));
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

TEST_F(AnimatorTest, ClipLengthIsThatOfTheFirstClipOfThatExactName) {
    Animator* a = MakeAnimator();
    EXPECT_EQ(a->GetClipLength("WinArrival"), 0.5f);
    EXPECT_EQ(a->GetClipLength("Idle"), 1.0f);
    EXPECT_FALSE(a->GetClipLength("winarrival"));
    EXPECT_FALSE(a->GetClipLength("Arrival")) << "states and clips are named apart";
}

}  // namespace
