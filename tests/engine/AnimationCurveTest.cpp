/*
 * Checks that a curve sorts its keys, holds its end values and follows the tangents between keys.
 */
#include <gtest/gtest.h>

#include "engine/AnimationCurve.h"

namespace {
using engine::AnimationCurve;

TEST(AnimationCurveTest, KeysAreMetExactlyHeldBeyondTheEndsAndJoinedSmoothly) {
    // Each key is time, value and two tangents.
    AnimationCurve c({{1, 1, 0, 0}, {0, 0, 0, 0}, {0.5f, 2, 0, 0}});  // out of order on purpose
    EXPECT_EQ(c.Evaluate(-3), 0.0f);
    EXPECT_EQ(c.Evaluate(0.5f), 2.0f);
    EXPECT_EQ(c.Evaluate(7), 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 1.0f);  // flat tangents: halfway in value at halfway in time
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
}

TEST(AnimationCurveTest, TangentsShapeTheSegments) {
    struct Case {
        AnimationCurve curve;
        float at, expected;
    };
    // The ease has flat ends, so it follows 3t² - 2t³: 0.1875 - 0.03125 = 0.15625 at 0.25. The
    // last curve is 4t(1 - t), which gives 0.75 there.
    const Case cases[] = {
        {AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
        {AnimationCurve::Linear(0, 0, 2, 4), 1.5f, 3.0f},
        {AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {AnimationCurve({{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}}), 0.25f, 0.75f},  // a parabola's peak at 0.5
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.at), c.expected, 1e-5) << c.at;
}

}  // namespace
