/*
 * Checks the colour helpers, which return a new colour built from bytes or hex text, and a tween
 * that moves one transform in the local space of another. The colour tests compare whole colours
 * through ExpectColor. The movement tests step frames in a test world and look at the offset
 * between the two objects.
 */
#include "core/GenericExtensions.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

void ExpectColor(Color c, Color expected) {
    EXPECT_FLOAT_EQ(c.r, expected.r);
    EXPECT_FLOAT_EQ(c.g, expected.g);
    EXPECT_FLOAT_EQ(c.b, expected.b);
    EXPECT_FLOAT_EQ(c.a, expected.a);
}

TEST(GenericExtensionsColor, ChannelsFromBytes) {
    Color half{0.1f, 0.2f, 0.3f, 0.5f};
    // The three calls differ in alpha alone: it becomes 1, stays at the receiver's 0.5, or is read
    // from the byte, 102 / 255 = 0.4. The receiver's own red, green and blue do not count.
    ExpectColor(GenericExtensions::FromRGB(half, 255, 0, 51), {1, 0, 0.2f, 1});
    ExpectColor(GenericExtensions::FromRGB_UnchangedAlpha(half, 255, 0, 51), {1, 0, 0.2f, 0.5f});
    ExpectColor(GenericExtensions::FromRGBA(half, 255, 0, 51, 102), {1, 0, 0.2f, 0.4f});
}

using GenericExtensionsTest = TestWorld;

TEST_F(GenericExtensionsTest, FromHexReadsRedGreenBlueAndKeepsAlpha) {
    Color receiver{0, 0, 0, 0.25f};
    // FF, 6B and 94 are 255, 107 and 148. Small letters are read as well, and alpha comes from the
    // receiver.
    ExpectColor(GenericExtensions::FromHex(receiver, "FF6B94"), {1, 107 / 255.0f, 148 / 255.0f, 0.25f});
    ExpectColor(GenericExtensions::FromHex(receiver, "0095ff"), {0, 149 / 255.0f, 1, 0.25f});
    // Anything but a plain run of hex digits of fitting length gives the receiver back unchanged;
    // a leading '#' is refused too.
    for (const char* bad : {"", "GG0000", "#FF0000", "FF 000", "123456789"}) {
        SCOPED_TRACE(bad);
        ExpectColor(GenericExtensions::FromHex(receiver, bad), receiver);
    }
    EXPECT_TRUE(Logged("GG0000"));
}

TEST_F(GenericExtensionsTest, MoveInTargetSpaceFollowsAMovingTarget) {
    auto* target = GameObject::Create("Target");
    auto* mover = GameObject::Create("Mover");
    target->transform()->SetPosition({10, 0, 0});
    mover->transform()->SetPosition({10, 4, 0});
    auto tween =
        GenericExtensions::DOMoveInTargetLocalSpace(mover->transform(), target->transform(), {0, 1, 0}, 0.5f);
    ASSERT_TRUE(tween);
    // The tween is filed under the mover, so killing by the mover finds it, as the next test does.
    EXPECT_EQ(tween->target(), mover->transform());
    bool done = false;
    tween->SetEase(Tween::Ease::Linear).OnComplete([&] { done = true; });
    for (int i = 0; i < 40 && !done; ++i) {
        // The target moves before the step, so the tween has to use this frame's position. A start
        // position remembered from the beginning would leave an x offset of 0.25 after the first
        // step already.
        target->transform()->Translate({0.25f, 0, 0});
        Step();
        Vector3 offset = mover->transform()->position() - target->transform()->position();
        EXPECT_NEAR(offset.x, 0, 1e-4f) << "the offset is applied against the target every step";
    }
    EXPECT_TRUE(done);
    // From 10 in steps of 0.25, passing 15 takes more than 20 frames, so the tween really ran
    // while the target moved. The y offset went from 4 to 1 meanwhile.
    EXPECT_GT(target->transform()->position().x, 15);
    Vector3 end = mover->transform()->position() - target->transform()->position();
    EXPECT_NEAR(end.y, 1, 1e-4f);
}

TEST_F(GenericExtensionsTest, MoveInTargetSpaceIsKilledByItsMoverAndDiesWithTheTarget) {
    auto* target = GameObject::Create("Target");
    auto* mover = GameObject::Create("Mover");
    auto killed =
        GenericExtensions::DOMoveInTargetLocalSpace(mover->transform(), target->transform(), {5, 0, 0}, 1);
    Step();
    // The result is the number of tweens killed.
    EXPECT_EQ(Tweens::KillByTarget(mover->transform()), 1);
    Vector3 held = mover->transform()->position();
    Step(5);
    EXPECT_EQ(mover->transform()->position(), held);

    auto orphan =
        GenericExtensions::DOMoveInTargetLocalSpace(mover->transform(), target->transform(), {5, 0, 0}, 1);
    Step();
    Destroy(target);
    Step(3);
    // Losing the target ends the tween without completing it, so code that waits for completion
    // must not count on it here. A null target gives no tween at all.
    EXPECT_FALSE(orphan->IsActive());
    EXPECT_FALSE(orphan->IsComplete());
    EXPECT_FALSE(GenericExtensions::DOMoveInTargetLocalSpace(mover->transform(), nullptr, {}, 1));
}

}  // namespace
