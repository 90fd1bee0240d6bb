// A shot's flight and its insertion into the chain: the side it goes in on,
// how long the glide takes, the gates that let it pass through, and the stack.
#include <gtest/gtest.h>

#include <cmath>

#include "chain/Bound.h"
#include "chain/GameState.h"
#include "chain/Sphere.h"
#include "engine/Event.h"
#include "chain/SphereController.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "tests/chain/ChainFixture.h"

using engine::Vector3;
using T = Sphere::Type;
using State = GameState::State;

class ShotTest : public ChainTest {
protected:
    // A still chain on the straight path (along +x toward the hole), head 8 from the start.
    std::vector<Sphere*> StillChain(const std::vector<T>& kinds) {
        chain = QuietChain(fixture::Straight());
        chain->defaultSpeed = 0;
        auto balls = Place(chain, kinds, 8, 0);
        Step();
        return balls;
    }
    static Sphere* Fire(T kind, Vector3 from, Vector3 direction) {
        Sphere* shot = SphereController::Spawn(kind, false, 0, false);
        shot->transform()->SetPosition(from);
        shot->flyingDirection = direction.Normalized();
        shot->Fly();
        return shot;
    }
    void AddBound() {
        auto* go = engine::GameObject::Create("Bound");
        go->AddComponent<engine::BoxCollider>()->SetSize({40, 12, 20});
        go->transform()->SetPosition({10, 0, 0});
        go->AddComponent<Bound>();
    }
    // Steps until the shot is no longer flying (at most a second).
    void StepUntilLanded(Sphere* shot) {
        engine::Ref<Sphere> ref = shot;
        for (int i = 0; i < 60 && ref && ref->status == Sphere::Status::Flying; ++i)
            Step();
    }
    std::vector<T> Kinds() const { return fixture::Kinds(*chain); }
    SphereController* chain = nullptr;
};

TEST_F(ShotTest, TheSideFavoursTheNearerPointUnlessTheOtherIsClearlyBetterAligned) {
    struct Case {
        float dF, dR, aF, aR;
        bool front;
        const char* why;
    };
    const Case cases[] = {
        {1, 4, 10, 10, true, "front clearly nearer"},
        {4, 1, 10, 10, false, "rear clearly nearer"},
        {1, 1.2f, 30, 10, false, "close distances, the rear much better aligned"},
        {1, 1.2f, 30, 25, true, "close distances, the rear not aligned enough"},
        {1.2f, 1, 10, 30, true, "close distances, the front much better aligned"},
        {1, 1, 20, 20, false, "a tie goes behind"},
        {1, 1, 10, 20, true, "a tie goes in front when the front is aligned better by 1.5"},
        {1, 1, 14, 20, false, "a tie with the front not aligned enough goes behind"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sphere::InsertsInFront(c.dF, c.dR, c.aF, c.aR), c.front) << c.why;
}

TEST_F(ShotTest, AShotInTheMiddleMakesRoomAndIsLinkedIn) {
    auto balls = StillChain({T::Sphere1, T::Sphere1, T::Sphere2, T::Sphere2, T::Sphere3});
    Sphere* shot = Fire(T::Sphere4, {6.9f, -3, 0}, {0, 1, 0});
    StepUntilLanded(shot);
    ASSERT_EQ(shot->status, Sphere::Status::Joining);
    EXPECT_EQ(GameState::states, (std::vector<State>{State::Normal, State::Joining}));
    EXPECT_TRUE(balls[0]->pushing) << "the part ahead is pushed away";
    Step(20);
    EXPECT_EQ(shot->status, Sphere::Status::Moving);
    EXPECT_EQ(Kinds(), (std::vector<T>{T::Sphere1, T::Sphere1, T::Sphere2, T::Sphere4, T::Sphere2, T::Sphere3}));
    EXPECT_EQ(shot->Leader(), balls[2]);
    EXPECT_EQ(shot->Follower(), balls[3]);
    EXPECT_FALSE(balls[0]->pushing);
    EXPECT_EQ(balls[0]->speed, 0) << "the chain was still and stays still";
    EXPECT_EQ(GameState::states, std::vector<State>{State::Normal});
    EXPECT_EQ(shot->transform()->parent(), chain->transform());
    EXPECT_EQ(CheckInvariants({chain}), "");
}

TEST_F(ShotTest, TheGlideEndsByItsNeighbours) {
    struct Case {
        const char* name;
        float fromX;
        int hit;             // the ball it touches
        int insertedAt;      // its list index
        float landedX;       // where it is when the glide ends (NAN: on its way to the target)
        int minFrames, maxFrames;
    };
    const Case cases[] = {
        // In front of the front ball: no leader, done after 0.06 s, 0.47 ahead of it.
        {"front", 8.3f, 0, 0, 8.47f, 4, 5},
        // Behind the last ball: no follower, done after 0.06 s on its way to 0.235 behind it.
        {"back", 5.8f, 4, 5, NAN, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Reset();
        SetUpScene();
        auto balls = StillChain({T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere1, T::Sphere2});
        Sphere* shot = Fire(T::Sphere4, {c.fromX, -3, 0}, {0, 1, 0});
        StepUntilLanded(shot);
        ASSERT_EQ(shot->status, Sphere::Status::Joining);
        EXPECT_EQ(shot->ListIndex(), c.insertedAt);
        int frames = 0;
        while (shot->status == Sphere::Status::Joining && frames < 30) {
            Step();
            ++frames;
        }
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
        if (!std::isnan(c.landedX)) {
            EXPECT_NEAR(shot->Position().x, c.landedX, 0.01f);
            EXPECT_NEAR(shot->Position().y, 0, 0.01f);
        }
        Step(2);
        // From then on it is placed like any ball.
        if (c.insertedAt > 0) {
            EXPECT_NEAR(shot->Position().x, balls[c.hit]->Position().x - 0.47f, 0.01f);
            EXPECT_NEAR(shot->Position().y, 0, 0.01f);
        }
        EXPECT_EQ(CheckInvariants({chain}), "");
    }
}

TEST_F(ShotTest, ASecondShotWhileTheFirstJoinsPassesThroughToTheBoundary) {
    AddBound();
    StillChain({T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere1, T::Sphere2});
    Sphere* first = Fire(T::Sphere4, {6.9f, -3, 0}, {0, 1, 0});
    StepUntilLanded(first);
    ASSERT_EQ(first->status, Sphere::Status::Joining);
    engine::Ref<Sphere> second = Fire(T::Sphere5, {7.3f, -0.6f, 0}, {0, 1, 0});
    EXPECT_EQ(GameState::states.size(), 3u);
    Step(6);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, Sphere::Status::Flying) << "three entries on the stack: not inserted";
    Step(40);
    EXPECT_FALSE(second) << "removed at the boundary";
    EXPECT_EQ(chain->Count(), 6);
    EXPECT_EQ(GameState::states, std::vector<State>{State::Normal});
}

TEST_F(ShotTest, AHitNearThePathStartPassesThrough) {
    AddBound();
    chain = QuietChain(fixture::Straight());
    chain->defaultSpeed = 0;
    Place(chain, {T::Sphere1, T::Sphere2}, 0.8f, 0);  // the second ball sits 0.33 from the start
    Step();
    engine::Ref<Sphere> shot = Fire(T::Sphere4, {0.33f, -3, 0}, {0, 1, 0});
    Step(30);
    EXPECT_EQ(chain->Count(), 2);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->status, Sphere::Status::Flying);
}

TEST_F(ShotTest, AShotMatchingItsNeighboursIsRemovedWithThem) {
    StillChain({T::Sphere1, T::Sphere1, T::Sphere2, T::Sphere2, T::Sphere3});
    int destroyed = 0;
    engine::ScopedConnection c = Sphere::OnSphereDestroyedEvent.Connect([&](Sphere*) { ++destroyed; });
    Sphere* shot = Fire(T::Sphere2, {6.9f, -3, 0}, {0, 1, 0});
    StepUntilLanded(shot);
    Step(20);
    EXPECT_EQ(Kinds(), (std::vector<T>{T::Sphere1, T::Sphere1, T::Sphere3}));
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(CheckInvariants({chain}), "");
}

TEST_F(ShotTest, AShotExplodedWhileItJoinsEndsItsJoin) {
    // A blast or a ray can take the shot before it is linked in: the stack must not keep its entry.
    StillChain({T::Sphere1, T::Sphere1, T::Sphere2, T::Sphere2, T::Sphere3});
    Sphere* shot = Fire(T::Sphere4, {6.9f, -3, 0}, {0, 1, 0});
    StepUntilLanded(shot);
    ASSERT_EQ(shot->status, Sphere::Status::Joining);
    shot->Explode();
    EXPECT_EQ(GameState::states, std::vector<State>{State::Normal});
    Step(30);
    EXPECT_EQ(GameState::states, std::vector<State>{State::Normal});
}
