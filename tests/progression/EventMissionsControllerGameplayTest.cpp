/*
 * Checks the counters that follow a level for event missions: balls destroyed by colour, power-ups
 * used and the mission result. The counter component listens to static events from the spheres,
 * the booster footer and the missions handler, and keeps its totals in static members that outlive
 * it. The tests raise those events by hand and read the totals back. Starting a new level's
 * component clears them.
 */
#include "progression/EventMissionsControllerGameplay.h"

#include <gtest/gtest.h>

#include "chain/Sphere.h"
#include "engine/GameObject.h"
#include "level/FooterBooster.h"
#include "level/MissionsHandler.h"
#include "tests/support/TestWorld.h"

namespace {

using C = EventMissionsControllerGameplay;
using B = EventMissionBallType;

class EventMissionsControllerGameplayTest : public TestWorld {
protected:
    // The totals are static and would carry over from one test to the next, so the state before
    // any level is restored here. The power-up totals are left to StartLevel, which zeroes them.
    void SetUp() override {
        TestWorld::SetUp();
        C::ballsNumber.reset();
        C::canAddToTarget = false;
        C::levelStatus = 0;
        ball = engine::GameObject::Create("Ball")->AddComponent<Sphere>();
    }
    C* StartLevel() { return engine::GameObject::Create("Counters")->AddComponent<C>(); }
    // One Sphere serves for all kinds: its type is changed before the event is raised, and nothing
    // is really destroyed.
    void Destroy(Sphere::Type type) {
        ball->type = type;
        Sphere::OnSphereDestroyedEvent.Invoke(ball);
    }
    Sphere* ball = nullptr;
};

TEST_F(EventMissionsControllerGameplayTest, TheFiveColoursAndRescueCountAndNothingElseDoes) {
    for (int t = 0; t < Sphere::TYPE_COUNT; ++t) {
        // Kinds 0 to 4 shift up by one because 0 is NONE; kind 15 is the rescue ball. Kind 3, for
        // example, becomes entry 4.
        const B expected = t <= 4 ? static_cast<B>(t + 1) : t == 15 ? B::RESCUE : B::NONE;
        EXPECT_EQ(C::BallTypeOf(t), expected) << "kind " << t;
    }
    StartLevel();
    for (int t = 0; t < Sphere::TYPE_COUNT; ++t) Destroy(static_cast<Sphere::Type>(t));
    Destroy(Sphere::Type::Sphere4);
    ASSERT_TRUE(C::ballsNumber);
    // Each counted kind was destroyed once and Sphere4 a second time, hence the 2 at entry 4.
    // Entry 0 stays 0 because kinds that map to NONE are not tallied.
    EXPECT_EQ(*C::ballsNumber, (C::BallCounts{0, 1, 1, 1, 2, 1, 1}));
}

TEST_F(EventMissionsControllerGameplayTest, PowerUpIdsOneSevenAndSixAreCountedAndTwoIsNot) {
    StartLevel();
    // Id 1 comes twice and gives the bomb count of 2. Ids 2 and 8 change none of the three totals.
    for (int id : {1, 7, 6, 2, 1, 8}) FooterBooster::OnPowerUpUsed.Invoke(id);
    EXPECT_EQ(C::powerUpUsed_Bomb, 2);
    EXPECT_EQ(C::powerUpUsed_Freeze, 1);
    EXPECT_EQ(C::powerUpUsed_ColorBomb, 1);
}

TEST_F(EventMissionsControllerGameplayTest, TheResultIsTheLastMissionStatusAndTheNextLevelResetsEverything) {
    EXPECT_FALSE(C::ballsNumber) << "no array before the first level of a run";
    EXPECT_EQ(C::BallsDestroyed(B::BLUE), 0);
    EXPECT_FALSE(C::canAddToTarget);
    C* first = StartLevel();
    Destroy(Sphere::Type::Sphere1);
    FooterBooster::OnPowerUpUsed.Invoke(1);
    MissionsHandler::OnMissionStatus.Invoke(false);
    EXPECT_EQ(C::levelStatus, -1);
    // A later status replaces the earlier one: the -1 of the failure becomes 1.
    MissionsHandler::OnMissionStatus.Invoke(true);
    EXPECT_EQ(C::levelStatus, 1);
    EXPECT_TRUE(C::canAddToTarget);

    engine::Destroy(first->gameObject());
    // The old component goes before the next level starts, so that one counter hears the events.
    Step();
    StartLevel();
    EXPECT_EQ(*C::ballsNumber, C::BallCounts{});
    EXPECT_EQ(C::levelStatus, 0);
    EXPECT_FALSE(C::canAddToTarget);
    EXPECT_EQ(C::powerUpUsed_Bomb, 0);
}

TEST_F(EventMissionsControllerGameplayTest, ADisabledCounterHearsNothingMore) {
    C* counters = StartLevel();
    Destroy(Sphere::Type::Sphere2);
    counters->SetEnabled(false);
    Destroy(Sphere::Type::Sphere2);
    FooterBooster::OnPowerUpUsed.Invoke(7);
    MissionsHandler::OnMissionStatus.Invoke(true);
    // The total from before the disabling stays readable: one green ball, not two.
    EXPECT_EQ(C::BallsDestroyed(B::GREEN), 1);
    EXPECT_EQ(C::powerUpUsed_Freeze, 0);
    EXPECT_FALSE(C::canAddToTarget);
}

}  // namespace
