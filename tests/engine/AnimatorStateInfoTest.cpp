// What code reads of an animator: state hashes, layer 0's state, Play at the next update, real time.
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/RichText.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Idle stands first, so it is the state an animator starts in, and its length of 0 leaves Arrival
// and Departing as the states with time to measure.
constexpr const char* PANEL = R"({"states": [
  {"name": "Idle", "length": 0},
  {"name": "Arrival", "length": 0.5},
  {"name": "Departing", "length": 0.25}]})";

class AnimatorStateInfoTest : public TestWorld {
protected:
    // Parses the controller and hands it to an animator on a new object. Nothing is stepped here,
    // so a test sees the animator before its first update.
    Animator* Make(const char* json = PANEL) {
        auto* a = GameObject::Create("Panel")->AddComponent<Animator>();
        a->SetController(Animator::ParseController("Panel", json));
        return a;
    }
};

TEST_F(AnimatorStateInfoTest, HashesAreStableAndTellNamesApart) {
    // The second name is joined at run time, so equal hashes have to come from the characters and
    // not from one shared literal.
    EXPECT_EQ(Animator::StringToHash("Arrival"), Animator::StringToHash(std::string("Arr") + "ival"));
    EXPECT_NE(Animator::StringToHash("Arrival"), Animator::StringToHash("arrival"));
    EXPECT_NE(Animator::StringToHash("Arrival"), Animator::StringToHash("Departing"));
    EXPECT_NE(Animator::StringToHash(""), Animator::StringToHash("None"));
}

TEST_F(AnimatorStateInfoTest, PlayTakesEffectAtTheNextAnimatorUpdate) {
    Animator* a = Make();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    a->Play(Animator::StringToHash("Arrival"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "nothing changes before the update";
    Step();
    auto info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Arrival"));
    // The update that takes the play also advances the new state by its frame: 1/60 s of a 0.5 s
    // state is about 0.033.
    EXPECT_NEAR(info.normalizedTime, (1.0f / 60) / 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    // Arrival does not loop and has no transition, so about 0.517 s in all gives 0.517 / 0.5,
    // roughly 1.03, instead of wrapping to 0.
    StepSeconds(0.5);
    EXPECT_GE(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f) << "a state that ends stays, past 1";
}

TEST_F(AnimatorStateInfoTest, PlayFromANormalisedTime) {
    Animator* a = Make();
    a->Play("Arrival", 0, 0.5f);
    Step();
    // The start offset is a share of the length, not seconds: 0.5 plus one frame's 0.033 gives
    // about 0.533.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f + (1.0f / 60) / 0.5f, 1e-4f);
}

TEST_F(AnimatorStateInfoTest, UnknownStatesAndLayersChangeNothing) {
    Animator* a = Make();
    a->Play(Animator::StringToHash("Nowhere"));
    // Arrival does exist, so it is the layer alone that gets this call refused.
    a->Play("Arrival", 1);
    Step();
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(1).shortNameHash, 0);
    EXPECT_TRUE(Logged("no state of hash"));
    EXPECT_TRUE(Logged("there is no layer 1"));
}

TEST_F(AnimatorStateInfoTest, AControllerOnRealTimePlaysWhilePlayStandsStill) {
    Animator* scaled = Make();
    Animator* real = Make(R"({"updateMode": "UnscaledTime", "states": [
        {"name": "Idle", "length": 0}, {"name": "Arrival", "length": 0.5}]})");
    EXPECT_EQ(real->updateMode, Animator::UpdateMode::UnscaledTime);
    // Scale 0 stops game time for both animators, while StepSeconds still lets real time pass.
    Time::SetTimeScale(0);
    scaled->Play("Arrival");
    real->Play("Arrival");
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(scaled->normalizedTime(), 0.0f);
    // 0.25 s of real time is half of the 0.5 s state. The tolerance of 0.05 stands for 0.025 s,
    // one and a half frames.
    EXPECT_NEAR(real->normalizedTime(), 0.5f, 0.05f);
    Time::SetTimeScale(1);
    EXPECT_EQ(Animator::ParseController("Bad", R"({"updateMode": "Fast", "states": []})"), nullptr);
    EXPECT_TRUE(Logged("\"updateMode\" must be"));
}

TEST(RichTextTest, DrawsTheTextWithoutItsTags) {
    struct Case {
        const char* markup;
        const char* visible;
    };
    // A "<" that opens no tag is plain text and has to survive, as in "3 < 4".
    for (const Case& c : {Case{"plain", "plain"},
                          Case{"<b>12</b>/<color=#ffcc00>30</color>", "12/30"},
                          Case{"<size=40>Level</size> 7", "Level 7"},
                          Case{"3 < 4", "3 < 4"},
                          Case{"", ""}})
        EXPECT_EQ(RichText::StripTags(c.markup), c.visible) << c.markup;
}

}  // namespace
