/*
 * Checks that MaxBy and MinBy return the first element with the extreme key, or log the reason and
 * return nothing when the sequence is empty or a callable is missing.
 */
#include "core/MoreLinq.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace {

struct Ball {
    std::string name;
    float distance;
};

using MoreLinqTest = TestWorld;

TEST_F(MoreLinqTest, TheFirstExtremeWinsAndOnlyAStrictlyBetterKeyReplacesIt) {
    // The largest key, 5, is held by "b" and "d", and the smallest, 1, by "c" and "e". Replacing
    // on an equal key would give "d" and "e" instead.
    std::vector<Ball> balls{{"a", 2}, {"b", 5}, {"c", 1}, {"d", 5}, {"e", 1}};
    auto byDistance = [](const Ball& b) { return b.distance; };
    EXPECT_EQ(MoreLinq::MaxBy(balls, byDistance)->name, "b");
    EXPECT_EQ(MoreLinq::MinBy(balls, byDistance)->name, "c");
    // Reversing the comparer reverses what counts as larger, so MaxBy finds the smallest distance,
    // first held by "c".
    EXPECT_EQ(MoreLinq::MaxBy(balls, byDistance, std::greater<>())->name, "c") << "the comparer decides";
    EXPECT_EQ(MoreLinq::MinBy(std::list<int>{3}, [](int v) { return v; }), 3);
    EXPECT_EQ(MoreLinq::MaxBy(balls, &Ball::distance)->name, "b");
}

TEST_F(MoreLinqTest, AnEmptySequenceOrAMissingArgumentGivesNothingAndIsLogged) {
    std::vector<Ball> none;
    EXPECT_FALSE(MoreLinq::MaxBy(none, &Ball::distance));
    EXPECT_TRUE(Logged("Sequence contains no elements"));

    std::vector<Ball> some{{"a", 1}};
    // A default-constructed std::function is empty and throws when called, so it has to be tested
    // before the first element is looked at.
    std::function<float(const Ball&)> noSelector;
    EXPECT_FALSE(MoreLinq::MinBy(some, noSelector));
    EXPECT_TRUE(Logged("'selector'"));
    std::function<bool(float, float)> noComparer;
    EXPECT_FALSE(MoreLinq::MaxBy(some, &Ball::distance, noComparer));
    EXPECT_TRUE(Logged("'comparer'"));
}

}  // namespace
