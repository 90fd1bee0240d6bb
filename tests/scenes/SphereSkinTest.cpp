// Every kind of ball can be told apart at a glance: no two kinds (or colours) share
// a look, and the six colours are the palette's.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "chain/BallPalette.h"
#include "chain/SphereController.h"
#include "chain/Sphere_Candy.h"
#include "chain/Sphere_Diamond.h"
#include "scenes/SphereSkin.h"
#include "tests/chain/ChainFixture.h"

namespace {

using T = Sphere::Type;

class SphereSkinTest : public ChainTest {};

// Turns a look into text that can serve as a map key: two looks are the same only if sprite, red,
// green, blue and fairy mark all agree. Alpha is not part of it, so kinds that differ in alpha
// alone would count as alike.
std::string Describe(const SphereSkin::Look& look) {
    return std::string(look.sprite) + " " + std::to_string(look.tint.r) + "," + std::to_string(look.tint.g) + "," +
           std::to_string(look.tint.b) + (look.fairyMark ? " fairy" : "");
}

TEST_F(SphereSkinTest, EveryKindAndColourLooksDifferent) {
    struct Made {
        std::string name;
        Sphere* ball;
    };
    std::vector<Made> made;
    // Each colour is made plain, as a fairy and as a diamond, and these three have to differ from
    // one another as well as from the other colours.
    for (int c = 0; c < BallPalette::COUNT; ++c) {
        made.push_back({"colour " + std::to_string(c), SphereController::Spawn(static_cast<T>(c), false, 0, false)});
        made.push_back({"fairy " + std::to_string(c), SphereController::Spawn(static_cast<T>(c), true, 0, false)});
        made.push_back({"diamond " + std::to_string(c), SphereController::Spawn(static_cast<T>(c), false, 0, true)});
    }
    // Every kind the factory makes from a template of its own (a trace or a spinner would come as a colour).
    for (T kind : {T::MultiColor, T::Bomb, T::Color, T::Hidden, T::Black, T::Dracaris, T::ColorBomb, T::Rescue,
                   T::WS_Rocket, T::WS_Helicopter, T::WS_TNT, T::Grass, T::Egg, T::Pusher})
        made.push_back({"kind " + std::to_string(static_cast<int>(kind)), SphereController::Spawn(kind, false, 0, false)});
    // The two candies share a type and differ only in the third argument, 1 or 2, so that number
    // alone has to change the look.
    made.push_back({"candy", SphereController::Spawn(T::Candy, false, 1, false)});
    made.push_back({"wrapped candy", SphereController::Spawn(T::Candy, false, 2, false)});

    std::map<std::string, std::string> seen;
    for (const Made& m : made) {
        ASSERT_NE(m.ball, nullptr) << m.name;
        const std::string look = Describe(SphereSkin::LookOf(*m.ball));
        // Inserts only a look not met before. For a repeated one the iterator points at the ball
        // that had it first, so the message can name both.
        auto [it, fresh] = seen.emplace(look, m.name);
        EXPECT_TRUE(fresh) << m.name << " looks like " << it->second << ": " << look;
    }
}

TEST_F(SphereSkinTest, TheSixColoursAreBlueGreenPurpleRedYellowAndPink) {
    // Each value packs red, green and blue into eight bits apiece. For 0x00C824 the shifts and
    // masks give 0, 200 and 36, which are compared with the tint's channels scaled to 255.
    const uint32_t expected[] = {0x0095FF, 0x00C824, 0xDE00FF, 0xE70029, 0xFFD000, 0xFF6B94};
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        Sphere* ball = SphereController::Spawn(static_cast<T>(c), false, 0, false);
        const engine::Color tint = SphereSkin::LookOf(*ball).tint;
        // The cast cuts off the fraction, so half is added first; a channel that comes out as
        // 199.99 then reads as 200 and not 199.
        EXPECT_EQ(static_cast<uint32_t>(tint.r * 255 + 0.5f), expected[c] >> 16);
        EXPECT_EQ(static_cast<uint32_t>(tint.g * 255 + 0.5f), (expected[c] >> 8) & 0xFF);
        EXPECT_EQ(static_cast<uint32_t>(tint.b * 255 + 0.5f), expected[c] & 0xFF);
        auto* diamond = dynamic_cast<Sphere_Diamond*>(SphereController::Spawn(static_cast<T>(c), false, 0, true));
        // A cast that gives null means the factory made some other kind of ball, and the next line
        // could not dereference it.
        ASSERT_NE(diamond, nullptr);
        EXPECT_EQ(SphereSkin::LookOf(*diamond).tint, tint) << "a diamond shows its colour as it is";
    }
}

TEST_F(SphereSkinTest, DiamondsStayUprightWhileTheChainRolls) {
    SphereController* chain = QuietChain(fixture::Straight());
    auto balls = Place(chain, {T::Sphere1, T::Sphere2}, 8, 2);
    // Spawned by itself and not placed in the chain, so it is turned only through the direct calls
    // below.
    Sphere* diamond = SphereController::Spawn(T::Sphere3, false, 0, true);
    ASSERT_NE(diamond, nullptr);
    // Called before and after the steps, so the diamond has a first position and a later one to
    // turn between, and must still end with no rotation.
    diamond->UpdateRotation(2);
    balls[0]->UpdateRotation(2);
    Step(30);
    diamond->UpdateRotation(2);
    EXPECT_EQ(diamond->transform()->localRotation(), engine::Quaternion::identity());
    // This ball gets no direct call in the test, so its rotation has to come from the running
    // chain. It shows that the chain did roll and that the diamond's check means something.
    EXPECT_NE(balls[1]->transform()->localRotation(), engine::Quaternion::identity()) << "a plain ball rolls";
}

}  // namespace
