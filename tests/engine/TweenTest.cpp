/*
 * Checks tweens from start to end: how progress follows time, when the completion callback fires,
 * and what ends a tween early. The fixture's Start makes a linear tween that logs its progress and
 * counts completions, so the tests can read both after stepping the world. Path movers are checked
 * by position instead, and the easing curves by calling Evaluate directly, without a world.
 * Nothing is applied until a frame runs, except when a kill is asked to complete the tween.
 */
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class TweenTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        target = GameObject::Create("Target");
    }
    GameObject* target = nullptr;
    std::vector<float> values;
    int completions = 0;

    std::shared_ptr<Tween> Start(float duration) {
        auto t = Tweens::To(target, duration, [this](float p) { values.push_back(p); });
        // Linear easing makes the logged values the plain share of time passed, so they can be
        // compared with elapsed seconds.
        t->SetEase(Tween::Ease::Linear).OnComplete([this] { ++completions; });
        return t;
    }
};

TEST_F(TweenTest, RunsOverItsDurationEndsExactlyAtOneAndCallsBackOnce) {
    auto t = Start(0.5f);
    EXPECT_TRUE(values.empty()) << "the first step comes with the frame";
    StepSeconds(0.25);
    ASSERT_FALSE(values.empty());
    // One frame of 1/60 s is 0.033 of a 0.5 s tween, so the tolerance allows for about one frame.
    EXPECT_NEAR(values.back(), 0.5f, 0.04f);
    EXPECT_EQ(completions, 0);
    StepSeconds(0.3);
    // 0.55 s have passed for a 0.5 s tween; the last value must be clamped to exactly 1, not 1.1.
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_FALSE(t->IsActive());
    Step(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(TweenTest, GameTimeTweensHoldAtTimeScaleZeroAndRealTimeOnesDoNot) {
    auto game = Start(0.2f);
    float realProgress = 0;
    auto real = Tweens::To(target, 0.2f, [&](float p) { realProgress = p; });
    real->SetUpdate(true);
    Time::SetTimeScale(0);
    StepSeconds(0.5);
    EXPECT_TRUE(game->IsActive());
    // The held tween is still stepped, with no progress; back() relies on that, as values would
    // otherwise be empty.
    EXPECT_EQ(values.back(), 0.0f);
    EXPECT_TRUE(real->IsComplete());
    EXPECT_EQ(realProgress, 1.0f);
}

TEST_F(TweenTest, KillByTargetStopsItsTweensOnlyAndCanComplete) {
    auto mine = Start(1.0f);
    auto* other = GameObject::Create("Other");
    bool otherRan = false;
    // The returned pointer is dropped, so the tween must stay alive without the caller holding it.
    Tweens::To(other, 1.0f, [&](float) { otherRan = true; });
    Step();
    EXPECT_EQ(Tweens::KillByTarget(target), 1);
    size_t seen = values.size();
    Step(3);
    EXPECT_EQ(values.size(), seen);
    EXPECT_EQ(completions, 0) << "a plain kill calls nothing";
    EXPECT_TRUE(otherRan);

    auto finishing = Start(1.0f);
    // Completes within the call: no Step has run since Start, yet the final value and the callback
    // are already there.
    EXPECT_EQ(Tweens::KillByTarget(target, /*complete=*/true), 1);
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(finishing->IsComplete());
}

TEST_F(TweenTest, DiesWithoutItsCallbackWhenTheTargetOrALinkIsDestroyed) {
    auto t = Start(1.0f);
    auto* link = GameObject::Create("Link");
    // This tween has no target, so only its link can end it.
    auto linked = Tweens::To(nullptr, 1.0f, [](float) {});
    linked->SetLink(link);
    Step();
    Destroy(target);
    Destroy(link);
    Step(2);
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(t->IsComplete());
    EXPECT_FALSE(linked->IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstStep) {
    Start(0);
    Step();
    // A single call with 1: a zero duration neither reports 0 first nor divides by the duration.
    EXPECT_EQ(values, (std::vector<float>{1.0f}));
    EXPECT_EQ(completions, 1);
}

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (auto ease : {Tween::Ease::Linear, Tween::Ease::InQuad, Tween::Ease::OutQuad, Tween::Ease::InOutQuad,
                      Tween::Ease::InCubic, Tween::Ease::OutCubic, Tween::Ease::InOutCubic, Tween::Ease::OutQuart,
                      Tween::Ease::InSine, Tween::Ease::OutSine, Tween::Ease::InOutSine, Tween::Ease::InQuint,
                      Tween::Ease::OutBack}) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_FLOAT_EQ(Tween::Evaluate(ease, 0), 0);
        EXPECT_FLOAT_EQ(Tween::Evaluate(ease, 1), 1);
        EXPECT_FLOAT_EQ(Tween::Evaluate(ease, 2), 1) << "progress past the end is clamped";
    }
    // Worked at 0.5: OutQuad is 1 - 0.5² = 0.75, OutQuart is 1 - 0.5⁴ = 0.9375, and OutSine is the
    // sine of 45 degrees. OutBack goes above 1 on its way and comes back, so only progress is
    // clamped, not the result.
    EXPECT_FLOAT_EQ(Tween::Evaluate(Tween::Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Tween::Evaluate(Tween::Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Tween::Evaluate(Tween::Ease::InOutCubic, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Tween::Evaluate(Tween::Ease::OutQuart, 0.5f), 0.9375f);
    EXPECT_NEAR(Tween::Evaluate(Tween::Ease::OutSine, 0.5f), 0.70711f, 1e-5f);
    EXPECT_NEAR(Tween::Evaluate(Tween::Ease::OutBack, 0.5f), 1.0877f, 1e-4f) << "past the end half-way";
}

TEST_F(TweenTest, AMoverFollowsTheWaypointsAtItsSpeed) {
    Transform* t = target->transform();
    // 3 units along x, then 4 along y: 7 units at 2 per second take 3.5 s.
    auto move = Tweens::MoveAlong(t, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, 2.0f);
    EXPECT_FLOAT_EQ(move->duration(), 3.5f);
    move->OnComplete([this] { ++completions; });
    StepSeconds(1.0);
    // Progress goes by length, not by waypoint: 1 s at speed 2 is 2 units along the first leg.
    // Equal time for each leg would give about 1.71.
    EXPECT_NEAR(t->position().x, 2.0f, 0.05f);
    EXPECT_NEAR(t->position().y, 0.0f, 1e-5f);
    StepSeconds(1.0);
    EXPECT_NEAR(t->position().x, 3.0f, 1e-5f) << "past the corner it runs up the second leg";
    // 4 units in all: 3 to the corner and 1 up the second leg.
    EXPECT_NEAR(t->position().y, 1.0f, 0.05f);
    StepSeconds(2.0);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(t->position().y, 4.0f);
}

TEST_F(TweenTest, LoopingMoversRestartOrComeBackAndNeverComplete) {
    struct Case {
        Tween::LoopType loop;
        float xAfterOneAndAQuarter;
    };
    for (Case c : {Case{Tween::LoopType::Restart, 0.25f}, Case{Tween::LoopType::Yoyo, 0.75f}}) {
        // Each case gets a fresh world, so the mover is created after the reset and the fixture's
        // target isn't used.
        World::Reset();
        auto* go = GameObject::Create("Mover");
        auto move = Tweens::MoveAlong(go->transform(), {{0, 0, 0}, {1, 0, 0}}, 1.0f);
        move->SetLoops(c.loop).OnComplete([this] { ++completions; });
        StepSeconds(1.25);
        // After 1.25 s on a 1 s path, Restart is 0.25 into its second run, while Yoyo has come
        // back from 1 to 0.75.
        EXPECT_NEAR(go->transform()->position().x, c.xAfterOneAndAQuarter, 0.03f);
        StepSeconds(5);
        EXPECT_TRUE(move->IsActive());
    }
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, AMoverWithoutPointsOrSpeedJumpsToItsEndAndSaysSo) {
    target->transform()->SetPosition({5, 5, 0});
    // Length over speed gives no usable duration at speed 0, and an empty list has no length; both
    // movers must complete on the first step instead.
    auto still = Tweens::MoveAlong(target->transform(), {{1, 2, 0}, {3, 2, 0}}, 0.0f);
    auto none = Tweens::MoveAlong(target->transform(), {}, 1.0f);
    Step();
    EXPECT_TRUE(still->IsComplete());
    EXPECT_TRUE(none->IsComplete());
    EXPECT_TRUE(Logged("speed above 0"));
}

}  // namespace
