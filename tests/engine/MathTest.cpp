/*
 * Checks Vector3's slerp and quadratic Bezier at their ends, midway and outside 0 to 1, component
 * by component within a tolerance, since float results are rounded.
 */
#include <gtest/gtest.h>

#include "engine/Math.h"

using engine::Vector3;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
}  // namespace

TEST(Vector3Slerp, TurnsTheDirectionAndLerpsTheLength) {
    ExpectNear(Vector3::Slerp({1, 0, 0}, {0, 3, 0}, 0), {1, 0, 0});
    ExpectNear(Vector3::Slerp({1, 0, 0}, {0, 3, 0}, 1), {0, 3, 0});
    // Half-way: 45 degrees round, length 2.
    const float h = 2 * std::sqrt(0.5f);
    ExpectNear(Vector3::Slerp({1, 0, 0}, {0, 3, 0}, 0.5f), {h, h, 0});
    // A fraction past 1 stops at the end: 7 gives what 1 gives.
    ExpectNear(Vector3::Slerp({1, 0, 0}, {0, 3, 0}, 7), {0, 3, 0});
}

TEST(Vector3Slerp, ParallelOppositeAndZeroVectors) {
    ExpectNear(Vector3::Slerp({0, 1, 0}, {0, 3, 0}, 0.5f), {0, 2, 0});
    // A zero vector has no direction to turn from, so only the length grows, 0 to 2.
    ExpectNear(Vector3::Slerp({0, 0, 0}, {0, 2, 0}, 0.5f), {0, 1, 0});
    // Opposite directions turn through some plane and keep the length.
    Vector3 mid = Vector3::Slerp({2, 0, 0}, {-2, 0, 0}, 0.5f);
    // The turning plane is left open, so y and z go unchecked.
    EXPECT_NEAR(mid.Magnitude(), 2, 1e-5f);
    EXPECT_NEAR(mid.x, 0, 1e-5f);
}

TEST(Vector3Bezier, PassesItsEndsAndLeansTowardTheControlPoint) {
    const Vector3 a{0, 0, 0}, c{1, 2, 0}, b{2, 0, 0};
    ExpectNear(Vector3::QuadraticBezier(a, c, b, 0), a);
    ExpectNear(Vector3::QuadraticBezier(a, c, b, 1), b);
    // Weights 1/4, 1/2, 1/4: x = 0.5 + 0.5, y = 0.5 * 2.
    ExpectNear(Vector3::QuadraticBezier(a, c, b, 0.5f), {1, 1, 0});
    ExpectNear(Vector3::QuadraticBezier(a, c, b, -1), a);
    ExpectNear(Vector3::QuadraticBezier(a, c, b, 2), b);
}
