/*
 * Runs the interpolation helpers in a simulated world and checks which values they report, on
 * which frame, and how often they complete. A typical test starts a helper on the fixture's owner,
 * advances the world with Step or StepSeconds, then reads what the recording callbacks gathered in
 * floats, points and completions. Expected times come from adding the delay to the duration, so
 * the checks fall clearly before or after an edge and not on it.
 */
#include "core/CoroutineHelpers.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class Owner : public Behaviour {};

// Done, RecordFloat and RecordPoint return lambdas that capture the fixture, so an interpolation
// they are handed to must not report after the test has ended. The counters start empty for each
// test because the framework builds a new fixture every time.
class CoroutineHelpersTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        owner = GameObject::Create("Owner")->AddComponent<Owner>();
    }
    Owner* owner = nullptr;
    std::vector<float> floats;
    std::vector<Vector3> points;
    int completions = 0;
    CoroutineHelpers::Callback Done() {
        return [this] { ++completions; };
    }
    CoroutineHelpers::Action<float> RecordFloat() {
        return [this](float v) { floats.push_back(v); };
    }
    CoroutineHelpers::Action<Vector3> RecordPoint() {
        return [this](Vector3 v) { points.push_back(v); };
    }
};

// Compares each axis with an absolute tolerance, so a failure shows which component is off.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CoroutineHelpersTest, ZeroDurationReportsTheStartAtOnceAndTheTargetOnTheNextFrame) {
    // The start value arrives inside the call itself, before any frame has run. The two extra
    // frames at the end show that nothing follows the target.
    CoroutineHelpers::LerpFloat(owner, 0, 10, 0, RecordFloat(), 0, Done());
    EXPECT_EQ(floats, (std::vector<float>{0}));
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(floats, (std::vector<float>{0, 10}));
    EXPECT_EQ(completions, 1);
    Step(2);
    EXPECT_EQ(floats.size(), 2u);
}

TEST_F(CoroutineHelpersTest, ReportsRisingValuesAfterTheDelayAndEndsExactlyAtTheTarget) {
    CoroutineHelpers::LerpFloat(owner, 2, 4, 0.5f, RecordFloat(), 0.25f, Done());
    // The delay is 0.25 s: at 0.2 s nothing has been reported, at 0.3 s the lerp is running, and
    // at 0.9 s it is past its end at 0.75 s.
    StepSeconds(0.2);
    EXPECT_TRUE(floats.empty()) << "nothing before the initial delay";
    StepSeconds(0.1);
    ASSERT_FALSE(floats.empty());
    EXPECT_EQ(floats.front(), 2.0f) << "the first value is the start";
    StepSeconds(0.6);
    EXPECT_EQ(floats.back(), 4.0f);
    EXPECT_EQ(completions, 1);
    // is_sorted accepts equal neighbours, so a repeated value passes but a step backwards fails.
    EXPECT_TRUE(std::is_sorted(floats.begin(), floats.end()));
    EXPECT_GT(floats.size(), 25u);  // about one value a frame for half a second
    EXPECT_LT(floats.size(), 35u);
}

TEST_F(CoroutineHelpersTest, PausedPlayHoldsGameTimeLerpsButNotTheRealTimeOne) {
    std::vector<float> realtime;
    Time::SetTimeScale(0);
    // Both lerps share one completion counter. The real-time one needs 0.1 s of delay plus 0.2 s,
    // so the single completion after 0.5 s is its own; the game-time one has reported its start
    // and waits there until the scale is 1 again.
    CoroutineHelpers::LerpFloat(owner, 0, 1, 0.2f, RecordFloat(), 0, Done());
    CoroutineHelpers::LerpFloatRealtime(
        owner, 0, 1, 0.2f, [&](float v) { realtime.push_back(v); }, 0.1f, Done());
    StepSeconds(0.5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(realtime.front(), 0.0f);
    EXPECT_EQ(realtime.back(), 1.0f);
    EXPECT_EQ(floats.back(), 0.0f) << "game time stands still";
    Time::SetTimeScale(1);
    StepSeconds(0.3);
    EXPECT_EQ(floats.back(), 1.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(CoroutineHelpersTest, VectorAndRotationEndExactlyAtTheirTargets) {
    std::vector<Quaternion> turns;
    Quaternion to = Quaternion::AngleZ(90);
    CoroutineHelpers::LerpVector3(owner, Vector3(0, 0, 0), Vector3(2, 4, 0), 0.1f, RecordPoint());
    CoroutineHelpers::SlerpQuaternion(owner, Quaternion::identity(), to, 0.1f,
                                      [&](Quaternion q) { turns.push_back(q); });
    StepSeconds(0.05);
    // The target (2, 4, 0) lies in the direction (1, 2, 0), so a point on the path equals its own
    // x times that vector: x = 1 gives (1, 2, 0).
    ExpectNear(points.back(), points.back().x * Vector3(1, 2, 0), 1e-5f);  // on the line
    // At 0.05 s of 0.1 s the move should be about half done. The bounds admit 20 to 80 percent of
    // the way, 0.4 to 1.6 out of 2 here and 18 to 72 out of 90 degrees below, so the exact frame
    // doesn't matter.
    EXPECT_GT(points.back().x, 0.4f);
    EXPECT_LT(points.back().x, 1.6f);
    EXPECT_GT(turns.back().ZAngle(), 18);
    EXPECT_LT(turns.back().ZAngle(), 72);
    StepSeconds(0.1);
    EXPECT_EQ(points.back(), Vector3(2, 4, 0));
    EXPECT_EQ(turns.back(), to);
}

TEST_F(CoroutineHelpersTest, BezierMovesFollowTheCurveThroughTheMiddlePoint) {
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25: x = 0.5 * 1 + 0.25 * 2 = 1 and y = 0.5 * 2 =
    // 1. Bezier takes the middle point second, while MoveBezier takes it after the end point.
    EXPECT_EQ(CoroutineHelpers::Bezier({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f), Vector3(1, 1, 0));
    CoroutineHelpers::MoveBezier(owner, {0, 0, 0}, {2, 0, 0}, {1, 2, 0}, 0.2f, RecordPoint(), Done());
    StepSeconds(0.3);
    ASSERT_GT(points.size(), 3u);
    EXPECT_EQ(points.front(), Vector3(0, 0, 0));
    EXPECT_EQ(points.back(), Vector3(2, 0, 0));
    for (Vector3 p : points)
        EXPECT_GE(p.y, 0.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(CoroutineHelpersTest, FollowingAMovingTargetEndsWhereTheTargetIs) {
    auto* target = GameObject::Create("Target");
    CoroutineHelpers::MoveBezierFollowObject(owner, {0, 0, 0}, target->transform(), {0, 1, 0}, 0.2f,
                                             RecordPoint(), Done());
    Vector3 whereAtTheEnd;
    for (int i = 0; i < 20; ++i) {
        // The target moves before the frame runs, so the helper's report on that frame can be
        // compared with the position read straight after Step. The default vector means "not
        // recorded yet", which works because the target has left its starting place by then.
        target->transform()->Translate({0.1f, 0, 0});
        Step();
        if (completions == 1 && whereAtTheEnd == Vector3{}) whereAtTheEnd = target->transform()->position();
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(points.back(), whereAtTheEnd) << "the last report is where the target was on that frame";
    // The target keeps moving after completion, which proves that the last report was taken on the
    // finishing frame and not later.
    EXPECT_LT(whereAtTheEnd.x, target->transform()->position().x);
}

TEST_F(CoroutineHelpersTest, ATargetDestroyedOnTheWayStopsTheReportsButStillCompletes) {
    auto* target = GameObject::Create("Target");
    target->transform()->SetPosition({4, 0, 0});
    CoroutineHelpers::MoveBezierFollowObject(owner, {0, 0, 0}, target->transform(), {2, 2, 0}, 0.5f,
                                             RecordPoint(), Done());
    StepSeconds(0.25);
    // Destroyed halfway through the 0.5 s move. The 60 frames that follow give the helper time to
    // notice and complete.
    Destroy(target);
    size_t reported = points.size();
    Step(60);
    EXPECT_EQ(points.size(), reported) << "no final position";
    EXPECT_EQ(completions, 1);
    EXPECT_NE(points.back(), Vector3(4, 0, 0));
}

TEST_F(CoroutineHelpersTest, ScalePulseRisesFallsThenRestsInRealTime) {
    CoroutineHelpers::ScalePulseUp(owner, {1, 1, 1}, {2, 2, 2}, 0.1f, 0, RecordPoint(), Done());
    EXPECT_EQ(completions, 1) << "no iterations completes at once";
    EXPECT_TRUE(points.empty());

    completions = 0;
    CoroutineHelpers::ScalePulseUp(owner, {1, 1, 1}, {2, 2, 2}, 0.1f, 2, RecordPoint(), Done());
    // Rise and fall take 0.1 s each, so the first pulse is over at 0.2 s. Both 0.25 s and 0.3 s
    // fall in the rest, and by 0.7 s the second pulse has finished too.
    StepSeconds(0.25);
    EXPECT_EQ(points.front(), Vector3(1, 1, 1));
    EXPECT_NE(std::find(points.begin(), points.end(), Vector3(2, 2, 2)), points.end());
    EXPECT_EQ(points.back(), Vector3(1, 1, 1)) << "down again, now resting";
    size_t firstPulse = points.size();
    StepSeconds(0.05);
    EXPECT_EQ(points.size(), firstPulse) << "the rest reports nothing";
    StepSeconds(0.4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(points.back(), Vector3(1, 1, 1));
    EXPECT_GT(points.size(), firstPulse + 5);
}

TEST_F(CoroutineHelpersTest, AnInterpolationDiesSilentlyWithItsOwner) {
    CoroutineHelpers::LerpFloat(owner, 0, 1, 0.5f, RecordFloat(), 0, Done());
    Step(5);
    // Deactivating the object is enough to end the interpolation: a full second passes with
    // neither a further value nor a completion, so callers can't count on the callback once the
    // owner is switched off.
    owner->gameObject()->SetActive(false);
    size_t reported = floats.size();
    StepSeconds(1);
    EXPECT_EQ(floats.size(), reported);
    EXPECT_EQ(completions, 0);
}

TEST_F(CoroutineHelpersTest, AMissingOwnerOrActionStartsNothing) {
    // The first call lacks an owner, the second an action. Both return something that tests false
    // and log a line naming the helper.
    EXPECT_FALSE(CoroutineHelpers::LerpFloat(nullptr, 0, 1, 1, RecordFloat()));
    EXPECT_FALSE(CoroutineHelpers::MoveBezier(owner, {}, {}, {}, 1, nullptr));
    EXPECT_TRUE(Logged("LerpFloat"));
    EXPECT_TRUE(Logged("MoveBezier"));
}

}  // namespace
