/*
 * Checks two helpers: LookAt2D, which turns a transform's up side towards a point or another
 * transform, and Shuffle, which reorders a vector in place. The rotation cases share one object
 * that is tilted again before each call. The shuffle tests draw on the engine's Random, so seeding
 * it fixes the order.
 */
#include "core/PluginExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

using PluginExtensionTest = TestWorld;

TEST_F(PluginExtensionTest, LookAt2DTurnsTheUpSideTowardsThePointAboutZOnly) {
    struct Case {
        Vector3 target;
        float angle;
        float z;  // 0..360
    };
    // The cannon stands at (1, 1). For (2, 2) the offset is (1, 1), a direction of 45 degrees;
    // measured from up, that is 45 - 90 = -45, or 315.
    const Case cases[] = {
        {{1, 5, 0}, 0, 0},     // straight above
        {{4, 1, 0}, 0, 270},   // to the right: -90
        {{-2, 1, 0}, 0, 90},   // to the left
        {{1, -3, 0}, 0, 180},  // below
        {{1, 5, 0}, 90, 90},   // the angle adds on
        {{2, 2, 7}, 0, 315},   // depth plays no part
    };
    auto* go = GameObject::Create("Cannon");
    go->transform()->SetPosition({1, 1, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        // The tilt about x and the leftover z must both vanish, which shows that the call replaces
        // the rotation and does not add to it.
        go->transform()->SetRotation(Quaternion::Euler(30, 0, 10));
        PluginExtension::LookAt2D(go->transform(), c.target, c.angle);
        Vector3 e = go->transform()->eulerAngles();
        EXPECT_NEAR(std::fmod(e.z + 360.0f, 360.0f), c.z, 1e-3f);
        EXPECT_NEAR(e.x, 0, 1e-3f);
        EXPECT_NEAR(e.y, 0, 1e-3f);
    }
    auto* mark = GameObject::Create("Mark");
    mark->transform()->SetPosition({1, 9, 0});
    PluginExtension::LookAt2D(go->transform(), mark->transform(), 0);
    EXPECT_NEAR(go->transform()->eulerAngles().z, 0, 1e-3f);
}

TEST_F(PluginExtensionTest, ShuffleKeepsTheElementsAndRepeatsUnderASeed) {
    std::vector<int> original{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    auto shuffled = original;
    PluginExtension::Shuffle(shuffled);
    EXPECT_NE(shuffled, original);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), original.begin()));

    Random::InitState(7);
    auto first = original;
    PluginExtension::Shuffle(first);
    // Restoring the same seed replays the same random sequence, so the second copy must end in the
    // same order.
    Random::InitState(7);
    auto again = original;
    PluginExtension::Shuffle(again);
    EXPECT_EQ(first, again);

    std::vector<std::string> one{"only"};
    std::vector<std::string> none;
    PluginExtension::Shuffle(one);
    PluginExtension::Shuffle(none);
    EXPECT_EQ(one, std::vector<std::string>{"only"});
}

TEST_F(PluginExtensionTest, EveryOrderOfThreeComesOut) {
    std::vector<std::vector<int>> seen;
    // If the six orders are equally likely, a given one is missed in 300 draws with a chance of
    // (5/6)^300, which is negligible.
    for (int i = 0; i < 300; ++i) {
        std::vector<int> v{0, 1, 2};
        PluginExtension::Shuffle(v);
        if (std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
    }
    EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
