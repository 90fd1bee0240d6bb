// The gap rule, a reversal with its pause, two segments meeting, the watchdogs,
// the speed controls and the near-hole warning.
#include <gtest/gtest.h>

#include "chain/GameState.h"
#include "chain/Sphere.h"
#include "engine/Event.h"
#include "chain/SphereController.h"
#include "level/MainController.h"
#include "tests/chain/ChainFixture.h"

using T = Sphere::Type;
using State = GameState::State;

// Places segments at known distances, triggers one chain rule directly or by stepping frames, and
// checks speed, direction and links. The chain pointer belongs to the current scene and is taken
// anew after a world reset.
class GapClosingTest : public ChainTest {
protected:
    SphereController* chain = nullptr;
    std::vector<T> Kinds() const { return fixture::Kinds(*chain); }
};

TEST_F(GapClosingTest, TheRuleStopsOrReversesTheSegmentAheadOfEachGap) {
    constexpr T R = T::Sphere1, G = T::Sphere2, B = T::Sphere3;
    struct Case {
        const char* name;
        T frontTail, rearHead;
        float gap;  // between the two segments, along the path
        bool reverses, stops;
    };
    const Case cases[] = {
        {"matching sides run back", G, G, 1.5f, true, false},
        {"a wildcard behind counts as a match", G, T::MultiColor, 1.5f, true, false},
        {"a wildcard ahead counts as a match", T::MultiColor, B, 1.5f, true, false},
        {"a pusher behind counts as a match", G, T::Pusher, 1.5f, true, false},
        {"a touching match needs nothing", G, G, 0.4f, false, false},
        {"different sides stop the part ahead", G, B, 1.5f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Reset();
        SetUpScene();
        chain = QuietChain(fixture::Straight());
        // The rear part's tail is still at the path start: the rule leaves it driving.
        auto rear = Place(chain, {c.rearHead, R}, 0.97f, 0.5f);
        // With a gap of 1.5 the front head stands at 2.94 and its tail at 2.47, which is 1.5 ahead
        // of the rear head at 0.97. With 0.4 the tail is at 1.37, closer than one spacing of 0.47,
        // so the parts count as touching.
        auto front = Place(chain, {R, c.frontTail}, 0.97f + c.gap + 0.47f, 0.5f);
        // The rear part was placed first and so comes first in the list. The swaps restore
        // front-to-back order, which the gap rule relies on to find neighbours.
        std::swap(chain->spheres[0], chain->spheres[2]);
        std::swap(chain->spheres[1], chain->spheres[3]);
        chain->ArrangeSpheres(false);
        Sphere* head = front[0];
        EXPECT_EQ(head->Direction() == -1, c.reverses);
        const float speed = c.reverses ? Sphere::REVERSE_SPEED : c.stops ? 0 : 0.5f;
        EXPECT_EQ(head->speed, speed);
        EXPECT_EQ(rear[0]->speed, 0.5f) << "the part behind keeps its motion";
        EXPECT_EQ(GameState::IsReversing(), c.reverses);
    }
}

TEST_F(GapClosingTest, AMatchInTheMiddleClosesTheGapAndTheNewRunGoesToo) {
    constexpr T R = T::Sphere1, G = T::Sphere2, B = T::Sphere3, Y = T::Sphere5;
    chain = QuietChain(fixture::Straight());
    chain->defaultSpeed = 0;
    // The greens stand at 11.06, 10.59 and 10.12. Once they go, a red at 11.53 faces one at 9.65,
    // so the sides match and the front part must run back 1.41 to touch.
    auto balls = Place(chain, {B, R, G, G, G, R, R, Y}, 12, 0);
    Step();
    int destroyed = 0, joined = 0;
    engine::ScopedConnection d = Sphere::OnSphereDestroyedEvent.Connect([&](Sphere*) { ++destroyed; });
    engine::ScopedConnection j = Sphere::OnSpheresJoinedEvent.Connect([&] { ++joined; });
    chain->OnListSpheresChanged(balls[3], 3);
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(GameState::GetLastState(), State::Reversing);
    EXPECT_EQ(balls[0]->speed, 0) << "the part ahead waits first";
    // At 60 frames a second the pause is still on after 15 frames and over by frame 20, so it
    // lasts between 0.25 and 0.33 seconds.
    Step(15);  // 0.25 s
    EXPECT_EQ(balls[0]->Direction(), 1);
    Step(5);
    EXPECT_EQ(balls[0]->Direction(), -1);
    EXPECT_EQ(balls[0]->speed, Sphere::REVERSE_SPEED);
    Step(30);
    EXPECT_EQ(joined, 1);
    // One red from the front meets two behind, which makes three more destroyed. Blue and yellow
    // are left, and they do not match.
    EXPECT_EQ(destroyed, 6) << "the ball at the contact made a run of three";
    EXPECT_EQ(Kinds(), (std::vector<T>{B, Y}));
    Step(60 * 7);
    EXPECT_EQ(GameState::states, std::vector<State>{State::Normal});
    EXPECT_EQ(CheckInvariants({chain}), "");
}

TEST_F(GapClosingTest, DifferentSidesMeetWithoutACheck) {
    constexpr T R = T::Sphere1, G = T::Sphere2, B = T::Sphere3;
    chain = QuietChain(fixture::Straight());
    chain->defaultSpeed = 0;
    auto front = Place(chain, {R, G, G}, 10, 0);
    // Touching would put the rear head at 8.59; it starts 1.0 behind that, at 7.59. At speed 3 it
    // closes the distance in about 20 frames, leaving some 10 of the 30 to push the front part
    // along.
    auto rear = Place(chain, {G, B}, 10 - 3 * 0.47f - 1.0f, 3);
    int joined = 0;
    engine::ScopedConnection j = Sphere::OnSpheresJoinedEvent.Connect([&] { ++joined; });
    Step(30);
    EXPECT_EQ(rear[0]->Leader(), front[2]) << "the rear part pushes on and joins";
    // The contact puts three greens side by side, yet all five balls remain: joining by pushing
    // forward does not look for runs.
    EXPECT_EQ(chain->Count(), 5) << "no check on a contact in one direction";
    EXPECT_EQ(joined, 0);
    EXPECT_GT(front[0]->Position().x, 10.01f) << "the joined part moves as the rear one did";
}

TEST_F(GapClosingTest, AStaleWatchdogDoesNotEndANewerReversal) {
    constexpr T R = T::Sphere1, G = T::Sphere2;
    chain = QuietChain(fixture::Straight());
    chain->defaultSpeed = 0;
    auto front = Place(chain, {R, G}, 12, 0);
    Place(chain, {G, R}, 8, 0);
    chain->Reverse(front[1], true);
    Step(5);
    // A watchdog of another, older reversal runs during this one's pause: it is not over.
    main->CheckGlobalReversing(0);
    EXPECT_TRUE(GameState::IsReversing());
    // That makes 25 frames since the reversal began, past its pause. The front tail started 3.53
    // ahead of the part behind, so the run back is still under way.
    Step(20);
    EXPECT_EQ(front[0]->Direction(), -1);
    EXPECT_TRUE(GameState::IsReversing());
}

TEST_F(GapClosingTest, SpeedControls) {
    chain = QuietChain(fixture::Straight());
    chain->defaultSpeed = 2;
    auto balls = Place(chain, {T::Sphere1, T::Sphere2, T::Sphere3}, 1.2f, 0);  // its tail at the start: driving
    chain->SlowDownSpheres(0.5f);
    EXPECT_EQ(balls[0]->speed, 2) << "a stopped ball first gets the default speed";
    // The slowdown is kept in its own field, here 2 times 0.5, and speed stays at 2. Recovery
    // therefore just clears that field.
    EXPECT_EQ(balls[0]->slowDownSpeed, 1);
    chain->RecoverSpeedAfterSlowDown();
    EXPECT_EQ(balls[0]->speed, 2);
    EXPECT_EQ(balls[2]->slowDownSpeed, 0);
    GameState::pauseByItem = true;
    chain->SlowDownSpheres(0.5f);
    chain->RecoverSpeedAfterSlowDown();
    EXPECT_EQ(balls[0]->slowDownSpeed, 1) << "nothing recovers while a pause effect holds the chains";
    // The flag is static, so it is put back before the steps below.
    GameState::pauseByItem = false;

    // The checks look at different balls in turn, since a rewind must move the whole segment and
    // not just its head.
    chain->BeginBackwarding(0);
    EXPECT_EQ(balls[0]->Direction(), -1);
    EXPECT_EQ(balls[2]->speed, Sphere::BACKWARD_SPEED);
    EXPECT_EQ(balls[1]->backwardingStatus, 0);
    chain->EndBackwarding();
    EXPECT_EQ(balls[0]->Direction(), 1);
    EXPECT_EQ(balls[2]->backwardingStatus, 1);

    chain->StopAll();
    EXPECT_EQ(balls[1]->speed, 0);
    chain->Resume();
    // Resume brings back the default speed, not the zero that StopAll left.
    EXPECT_EQ(balls[0]->speed, 2);
}

TEST_F(GapClosingTest, TheRewindsEndSetsADrivingSegmentGoingAgain) {
    chain = QuietChain(fixture::Straight());
    chain->defaultSpeed = 0.5f;
    // Both segments are placed with speed 0, so a speed seen after the rewind was given by its
    // end. What tells them apart is that the second one's tail, at 0.13, is still at the path
    // start.
    auto ahead = Place(chain, {T::Sphere1, T::Sphere2}, 4, 0);      // ahead of a gap: stopped
    auto entering = Place(chain, {T::Sphere3, T::Sphere4}, 0.6f, 0);  // its tail at the start
    ASSERT_TRUE(SphereController::IsDriving(entering[0]));
    chain->BeginBackwardingForPowerOnBalls(0.5f);
    StepSeconds(0.5);
    chain->EndBackwardingForPowerOnBalls();
    EXPECT_EQ(ahead[0]->Direction(), 1);
    EXPECT_EQ(ahead[0]->speed, 0) << "stopped before the rewind, stopped after it";
    EXPECT_EQ(entering[0]->Direction(), 1);
    EXPECT_FLOAT_EQ(entering[0]->speed, chain->defaultSpeed) << "nothing else would set it going";
    EXPECT_FLOAT_EQ(entering[1]->speed, chain->defaultSpeed);
}

TEST_F(GapClosingTest, TheNearHoleWarningIsRaisedOnceAndClearedByTheLastPath) {
    chain = QuietChain(fixture::Straight());  // 20 long
    std::vector<bool> raised;
    engine::ScopedConnection c = SphereController::OnWarningHoleUpdated.Connect([&](bool on) { raised.push_back(on); });
    auto balls = Place(chain, {T::Sphere1, T::Sphere2}, 15, 0);
    chain->defaultSpeed = 0;
    // The head rests at 15 of 20 for 180 frames, and one event is expected: the warning is raised
    // on a change, not on each frame.
    Step(60 * 3);
    EXPECT_EQ(raised, std::vector<bool>{true});
    EXPECT_EQ(SphereController::nearHoleNumber, 1);
    EXPECT_TRUE(chain->smokeHole);
    // The loop walks the test's own list, because destroying a ball changes the chain's list.
    for (Sphere* s : balls)
        s->MyDestroy(true, false, false, 0);
    // A ball at 5 is far from the hole, so the count of paths in danger falls from 1 to 0, and
    // that clears the warning.
    Place(chain, {T::Sphere1}, 5, 0);
    Step(30);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    EXPECT_EQ(SphereController::nearHoleNumber, 0);
}

TEST_F(GapClosingTest, EggsAtTheFrontRollAwayAndAreCounted) {
    chain = QuietChain(fixture::Straight());
    chain->defaultSpeed = 0;
    auto balls = Place(chain, {T::Egg, T::Egg, T::Sphere1, T::Sphere2}, 12, 0);
    int rolled = 0;
    engine::ScopedConnection c = SphereController::OnEggsStartedRolling.Connect([&](int n) { rolled = n; });
    chain->CheckForEggs();
    EXPECT_EQ(rolled, 2);
    EXPECT_EQ(balls[0]->status, Sphere::Status::Rolling);
    // Rolling eggs leave the chain's list but still exist and are counted apart, so balls[0] can
    // be read below. The first colour ball becomes a head with no leader.
    EXPECT_EQ(chain->Count(), 2);
    EXPECT_EQ(chain->GetCurrentRollingEggsCount(), 2);
    EXPECT_EQ(balls[2]->Leader(), nullptr);
    const float x = balls[0]->Position().x;
    Step(30);
    EXPECT_GT(balls[0]->Position().x, x + 2) << "they roll on toward the hole";
}
