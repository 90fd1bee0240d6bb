// The match check at a ball: plain, black and wildcard runs, the kinds that
// never start a run, ice in a run, and the balls just outside a removed run.
#include <gtest/gtest.h>

#include <set>

#include "chain/GameState.h"
#include "chain/Sphere.h"
#include "engine/Event.h"
#include "chain/SphereController.h"
#include "tests/chain/ChainFixture.h"

using T = Sphere::Type;

// Each test lays out a short row of motionless balls, calls the match check or the bomb directly
// on one of them, and compares what is left in the list. No frame is stepped after the call, so
// the results are those of the call itself. Some tests also count destroyed events, to tell a ball
// that was removed from one that only lost ice or was revealed.
class MatchingTest : public ChainTest {
protected:
    // Sets the chain member as well as returning the balls, so it has to run before Kinds, which
    // dereferences that pointer. Zero speed keeps the balls where they are placed, and index 0 is
    // the head.
    std::vector<Sphere*> Still(const std::vector<T>& kinds) {
        chain = QuietChain(fixture::Straight());
        chain->defaultSpeed = 0;
        auto balls = Place(chain, kinds, 10, 0);
        // Wildcards are listed by hand here, because a failed check goes on to try the chain's
        // wildcards.
        for (Sphere* s : balls)
            if (s->type == T::MultiColor) chain->listMultiColors.push_back(s);
        return balls;
    }
    std::vector<T> Kinds() const { return fixture::Kinds(*chain); }
    SphereController* chain = nullptr;
};

TEST_F(MatchingTest, RunsByKind) {
    constexpr T R = T::Sphere1, G = T::Sphere2, B = T::Sphere3, W = T::MultiColor, K = T::Black, H = T::Hidden;
    struct Case {
        const char* name;
        std::vector<T> chainKinds;
        int checkAt;
        std::vector<T> left;
    };
    // In the last case the check at index 2 finds only two Sphere3 balls, so it fails. The
    // wildcard at the head then gets its turn and takes the next two, Sphere2 and one Sphere3,
    // which leaves {B, R}.
    const Case cases[] = {
        {"three of a colour", {R, G, G, G, B}, 2, {R, B}},
        {"two are not a run", {R, G, G, B}, 1, {R, G, G, B}},
        {"four at once", {R, G, G, G, G, B}, 4, {R, B}},
        {"black balls form runs too", {R, K, K, K, B}, 1, {R, B}},
        {"a hidden ball never starts a run", {R, H, H, H, B}, 2, {R, H, H, H, B}},
        {"a wildcard takes both neighbouring runs", {B, R, R, W, G, K}, 3, {B, K}},
        {"a wildcard at a tail takes the next two whatever they are", {B, B, R, W}, 3, {B}},
        {"a wildcard at a head takes its follower's run", {W, G, G, R}, 0, {R}},
        {"a failed check gives every wildcard its own", {W, G, B, B, R}, 2, {B, R}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Reset();
        SetUpScene();
        auto balls = Still(c.chainKinds);
        chain->OnListSpheresChanged(balls[c.checkAt], 3);
        EXPECT_EQ(Kinds(), c.left);
        EXPECT_EQ(CheckInvariants({chain}), "");
    }
}

TEST_F(MatchingTest, NoCheckWhileTheStackIsNotNormal) {
    // The same call is made twice on the same balls, so the play state is the only difference:
    // during the flight all four stay, afterwards the three Sphere2 go and one is left.
    auto balls = Still({T::Sphere1, T::Sphere2, T::Sphere2, T::Sphere2});
    GameState::BeginFlying();
    chain->OnListSpheresChanged(balls[1], 3);
    EXPECT_EQ(chain->Count(), 4);
    GameState::EndFlying();
    chain->OnListSpheresChanged(balls[1], 3);
    EXPECT_EQ(chain->Count(), 1);
}

TEST_F(MatchingTest, AnIcedBallInARunLosesALayerAndStays) {
    // The run is indices 1 to 3. Index 2 drops from two layers to one and stays, 1 and 3 go, and
    // index 4 is outside the run but next to its plain last ball, so its single layer goes too.
    auto balls = Still({T::Sphere1, T::Sphere2, T::Sphere2, T::Sphere2, T::Sphere3});
    balls[2]->iceLayer = 2;
    balls[4]->iceLayer = 1;
    chain->OnListSpheresChanged(balls[1], 3);
    EXPECT_EQ(chain->Count(), 3) << "the two plain ones go";
    EXPECT_EQ(balls[2]->iceLayer, 1);
    EXPECT_EQ(balls[2]->status, Sphere::Status::Moving);
    EXPECT_EQ(balls[4]->iceLayer, 0) << "the run's last ball had no ice: its follower loses a layer";
}

TEST_F(MatchingTest, TheBallsJustOutsideTheRunTakeItsEffects) {
    auto balls = Still({T::Hidden, T::Sphere2, T::Sphere2, T::Sphere2, T::Rescue});
    int destroyed = 0;
    // The event is static and the handler captures a local by reference, so the connection must
    // end with this scope.
    engine::ScopedConnection c = Sphere::OnSphereDestroyedEvent.Connect([&](Sphere*) { ++destroyed; });
    chain->OnListSpheresChanged(balls[2], 3);
    ASSERT_EQ(chain->Count(), 1);
    EXPECT_TRUE(Sphere::IsNormalBall(balls[0]->type)) << "the hidden ball is revealed";
    EXPECT_EQ(balls[0]->hiddenType, balls[0]->type);
    // Three balls of the run plus the rescue ball behind it; the hidden ball ahead changes kind
    // without a destroyed event.
    EXPECT_EQ(destroyed, 4) << "the rescue ball is freed";
    EXPECT_EQ(CheckInvariants({chain}), "") << "the revealed colour is counted on the board";
}

TEST_F(MatchingTest, ABlastListedNearestFirstHitsOnlyTheBallsOutsideIt) {
    // The bomb's blast lists the balls ahead nearest first: the ball two ahead is in the blast,
    // and must not also take the neighbours' hit (a rescue ball would go twice).
    auto balls = Still({T::Sphere4, T::Rescue, T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4, T::Sphere5});
    balls[0]->iceLayer = 1;
    // A multiset keeps repeats: a plain set would hide a ball whose destroyed event fired twice.
    std::multiset<Sphere*> destroyed;
    engine::ScopedConnection c = Sphere::OnSphereDestroyedEvent.Connect([&](Sphere* s) { destroyed.insert(s); });
    chain->OnBombTouchSphere(balls[3]);
    EXPECT_EQ(destroyed.size(), 5u);
    EXPECT_EQ(destroyed.count(balls[1]), 1u);
    EXPECT_EQ(balls[0]->iceLayer, 0) << "the ball just ahead of the blast loses its ice";
    EXPECT_EQ(Kinds(), (std::vector<T>{T::Sphere4, T::Sphere5}));
}
