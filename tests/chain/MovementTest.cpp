// Segment heads driving along the waypoints, followers placed behind them, the
// speed decay, the hole and the pusher rule of the chain's frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "chain/GameState.h"
#include "chain/Pusher.h"
#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "level/MainController.h"
#include "tests/chain/ChainFixture.h"

using engine::Vector3;
using T = Sphere::Type;

class MovementTest : public ChainTest {
protected:
    // A fresh scene with a chain on the straight path and no waves, its holder at the identity
    // or moved, turned and scaled (where a place read back through it is not the one written).
    SphereController* FreshChain(bool heldAway) {
        engine::World::Reset();
        SetUpScene();
        SphereController* chain = QuietChain(fixture::Straight());
        if (heldAway) {
            engine::Transform* holder = chain->transform();
            holder->SetLocalPosition({0.3f, -0.7f, 0});
            holder->SetLocalRotation(engine::Quaternion::Euler(0, 0, 17));
            holder->SetLocalScale({1.3f, 1.3f, 1});
        }
        return chain;
    }
};

TEST_F(MovementTest, AHeadCrossingSeveralWaypointsEndsOnTheRightSegment) {
    struct Case {
        int direction;
        float fromX;
        int fromIndex;
        int expectedIndex;
        float expectedX;
    };
    SphereController* chain = QuietChain(fixture::Straight());
    for (Case c : {Case{1, 1.2f, 2, 6, 3.2f}, Case{-1, 3.2f, 6, 2, 1.2f}}) {
        SCOPED_TRACE(c.direction);
        Sphere* head = PlaceAt(chain, T::Sphere1, {c.fromX, 0, 0}, c.fromIndex);
        head->SetDirection(c.direction);
        head->speed = 120;  // 2 units in one frame
        Step();
        EXPECT_EQ(head->pathIndex, c.expectedIndex);
        EXPECT_NEAR(head->Position().x, c.expectedX, 1e-4f);
        head->MyDestroy(true, false, false, 0);
    }
}

TEST_F(MovementTest, AHeadCutsTheCornerAndItsFollowerStaysOnThePath) {
    SphereController* chain = QuietChain(fixture::LShape());
    auto balls = Place(chain, {T::Sphere1, T::Sphere2}, 4, 180);  // 3 units a frame
    Step();
    Sphere* head = balls[0];
    EXPECT_EQ(head->pathIndex, 1);
    // Straight from (4, 0) toward (5, 5), not along the legs.
    const float r = std::sqrt(26.0f);
    EXPECT_NEAR(head->Position().x, 4 + 3 / r, 1e-4f);
    EXPECT_NEAR(head->Position().y, 15 / r, 1e-4f);
    // The follower is put back on the polyline, 0.47 of path behind the head's segment point.
    Sphere* follower = balls[1];
    EXPECT_NEAR(follower->Position().x, 5, 1e-4f);
    EXPECT_EQ(follower->pathIndex, 1);
}

TEST_F(MovementTest, FollowersSitOneSpacingBehindTheirLeaders) {
    SphereController* chain = QuietChain(fixture::Hairpin());
    auto balls = Place(chain, {T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4, T::Sphere5}, 5.2f, 1);
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        for (size_t i = 1; i < balls.size(); ++i)
            EXPECT_NEAR(Sphere::GetDistance(*balls[i], *balls[i - 1]), Sphere::SPACING, 1e-4f) << i;
    }
}

TEST_F(MovementTest, AFollowerWithNoRoomBehindItsLeaderKeepsItsPlace) {
    SphereController* chain = QuietChain(fixture::Straight());
    Sphere* head = PlaceAt(chain, T::Sphere1, {0.2f, 0, 0}, 0);
    Sphere* follower = PlaceAt(chain, T::Sphere2, {0.05f, 0.3f, 0}, 0);
    follower->SetLeader(head);
    Step();
    EXPECT_EQ(follower->Position(), (Vector3{0.05f, 0.3f, 0}));
}

TEST_F(MovementTest, AHeadRunningBackStopsAtTheStart) {
    SphereController* chain = QuietChain(fixture::Straight());
    Sphere* head = PlaceAt(chain, T::Sphere1, {0.1f, 0, 0}, 0);
    head->SetDirection(-1);
    head->speed = 12;
    Step();
    EXPECT_EQ(head->pathIndex, 0);
    EXPECT_EQ(head->Position(), (Vector3{0, 0, 0}));
}

TEST_F(MovementTest, ABallPassingTheSinkNodeReportsTheHoleOnce) {
    struct Case {
        T kind;
        bool leavesThePath;
    };
    for (Case c : {Case{T::Sphere1, false}, Case{T::Sphere6, true}}) {
        SphereController* chain = QuietChain(fixture::Short3());
        main->holeArrivals = 0;
        int destroyedEvents = 0;
        engine::ScopedConnection connection =
            Sphere::OnSphereDestroyedEvent.Connect([&](Sphere*) { ++destroyedEvents; });
        Sphere* ball = PlaceAt(chain, c.kind, {2, 0, 0.4f}, 2);
        ball->speed = 12;
        Step();
        EXPECT_EQ(main->holeArrivals, 1) << static_cast<int>(c.kind);
        EXPECT_EQ(chain->Count(), c.leavesThePath ? 0 : 1);
        EXPECT_EQ(destroyedEvents, c.leavesThePath ? 1 : 0);
        if (!c.leavesThePath) {
            EXPECT_EQ(ball->Position(), (Vector3{2, 0, 0.4f}));  // it does not move that frame
            Step(10);
            EXPECT_EQ(main->holeArrivals, 1) << "a ball that stays at the hole counts once";
            EXPECT_EQ(ball->pathIndex, 3) << "the index stays on the end";
        }
        connection.Disconnect();
        engine::World::Reset();
        SetUpScene();
    }
}

TEST_F(MovementTest, TheHeadsSpeedDecaysTowardTheDefault) {
    struct Case {
        const char* name;
        float speed;
        int direction;
        bool pushing;
        bool rewind;
        float slowDown;
        float expected;  // after one frame
    };
    const float dt = 1.0f / 60;
    const std::vector<Case> cases = {
        {"above the default: 1/settle per second", 3, 1, false, false, 0, 3 - dt / 0.1f},
        {"never below the default", 0.5f + dt, 1, false, false, 0, 0.5f},
        {"pushing: no decay", 3, 1, true, false, 0, 3},
        {"running back: no decay", 3, -1, false, false, 0, 3},
        {"rewinding: decays even running back", 3, -1, false, true, 0, 3 - dt / 0.1f},
        {"slowed: 1 per second toward the slow speed", 0.5f, 1, false, false, 0.25f, 0.5f - dt},
        {"at the default and not slowed: unchanged", 0.5f, 1, false, false, 0, 0.5f},
    };
    SphereController* chain = QuietChain(fixture::Straight());
    for (const Case& c : cases) {
        auto balls = Place(chain, {T::Sphere1, T::Sphere2}, 10, c.speed);
        Sphere* head = balls[0];
        head->SetDirection(c.direction);
        head->pushing = c.pushing;
        head->rewindActive = c.rewind;
        head->slowDownSpeed = c.slowDown;
        head->secondsToReachDefaultSpeed = 0.1f;
        Step();
        EXPECT_NEAR(head->speed, c.expected, 1e-5f) << c.name;
        EXPECT_EQ(balls[1]->speed, head->speed) << c.name << ": copied down the segment";
        for (Sphere* b : balls)
            b->MyDestroy(true, false, false, 0);
    }
}

TEST_F(MovementTest, APusherWithNothingAheadIsExplodedInTheSameFrame) {
    SphereController* chain = QuietChain(fixture::Straight());
    Place(chain, {T::Pusher}, 8, 1);
    Step();
    EXPECT_EQ(chain->Count(), 0);
    EXPECT_TRUE(chain->listPushers.empty());

    // A pusher heading its segment behind another pusher goes too; one behind a ball stays.
    Place(chain, {T::Pusher}, 8, 1);
    Place(chain, {T::Pusher}, 6, 1);
    Step();
    EXPECT_EQ(chain->Count(), 0);
    Place(chain, {T::Sphere1, T::Sphere2}, 8, 1);
    Place(chain, {T::Pusher}, 6, 1);
    Step();
    EXPECT_EQ(chain->Count(), 3);
    EXPECT_EQ(chain->listPushers.size(), 1u);
}

TEST_F(MovementTest, BallsSeenByTheCameraStayMarkedVisible) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->orthographicSize = 2;
    SphereController* chain = QuietChain(fixture::Straight());
    Sphere* near = PlaceAt(chain, T::Sphere1, {1, 0, 0}, 2);
    Sphere* far = PlaceAt(chain, T::Sphere2, {15, 0, 0}, 30);
    Step();
    EXPECT_TRUE(near->IsVisibleOnLevel);
    EXPECT_FALSE(far->IsVisibleOnLevel);
    near->transform()->SetPosition({15, 0, 0});
    Step();
    EXPECT_TRUE(near->IsVisibleOnLevel);
    EXPECT_EQ(chain->GetAllSpheresOfType(T::Sphere1, false), std::vector<Sphere*>{near});
    EXPECT_TRUE(chain->GetAllSpheresOfType(T::Sphere2, false).empty());
}

TEST_F(MovementTest, OverlaysFollowTheirBallEachFrameAndAReplacedOneFollowsInItsPlace) {
    SphereController* chain = QuietChain(fixture::Straight());
    Sphere* ball = Place(chain, {T::Sphere1}, 4, 1)[0];
    ball->iceLayer = 1;
    Step();
    ASSERT_TRUE(ball->shadow);
    ASSERT_TRUE(ball->iceCover);
    engine::Ref<engine::GameObject> first = engine::GameObject::Create("Power", chain->transform());
    ball->activePowerOnBallObj = first.get();
    Step();
    auto expectFollowed = [&](engine::GameObject* power) {
        const Vector3 p = ball->Position();
        EXPECT_EQ(ball->shadow.get()->transform()->position(), (Vector3{p.x + 0.07f, p.y - 0.07f, p.z}));
        EXPECT_EQ(ball->iceCover.get()->transform()->position(), (Vector3{p.x, p.y, p.z - 0.245f}));
        EXPECT_EQ(power->transform()->position(), (Vector3{p.x, p.y, p.z - 0.255f}));
    };
    expectFollowed(first.get());

    // The overlay goes and another takes its place (its memory may be the old one's).
    engine::Destroy(first.get());
    Step();
    ASSERT_FALSE(first);
    EXPECT_FALSE(ball->activePowerOnBallObj) << "an overlay reads empty once its object is gone";
    EXPECT_EQ(ball->activePowerOnBallObj.get(), nullptr);
    engine::GameObject* second = engine::GameObject::Create("Power", chain->transform());
    ball->activePowerOnBallObj = second;
    Step();
    EXPECT_EQ(ball->activePowerOnBallObj.get(), second);
    expectFollowed(second);
    const Vector3 before = second->transform()->position();
    ball->activePowerOnBallObj.reset();
    Step();
    EXPECT_EQ(second->transform()->position(), before) << "a dropped overlay stays where it was";
}

// The chain places the overlays of its balls in its own LateUpdate, in place of each ball's:
// every overlay must be where a place written through its holders puts it, to the bit, under a
// holder at the identity (where the chain writes the local place) and under one moved, turned
// and scaled (where that would be wrong).
TEST_F(MovementTest, TheChainPlacesItsBallsOverlaysWhereTheirOwnLateUpdateDoes) {
    for (bool heldAway : {false, true}) {
        SCOPED_TRACE(heldAway);
        SphereController* chain = FreshChain(heldAway);
        auto balls = Place(chain, {T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4}, 6.5f, 2);
        balls[1]->iceLayer = 2;
        balls[2]->isChangeable = true;
        balls[3]->activePowerOnBallObj = engine::GameObject::Create("Power", chain->transform());
        Step();
        ASSERT_TRUE(balls[1]->iceCover);
        ASSERT_TRUE(balls[2]->changeableGlow);
        // Each overlay, and where it goes from its ball's place.
        std::vector<engine::Transform*> overlays;
        std::vector<std::function<Vector3()>> targets;
        for (Sphere* b : balls) {
            const std::pair<const Sphere::Overlay*, Vector3> offsets[] = {
                {&b->shadow, {0.07f, -0.07f, 0}},
                {&b->iceCover, {0, 0, -0.245f}},
                {&b->changeableGlow, {0, 0, -0.245f}},
                {&b->activePowerOnBallObj, {0, 0, -0.255f}}};
            for (const auto& offset : offsets) {
                if (!offset.first->transform()) continue;
                overlays.push_back(offset.first->transform());
                const Vector3 d = offset.second;
                targets.push_back([b, d] {
                    const Vector3 p = b->Position();
                    return Vector3{p.x + d.x, p.y + d.y, p.z + d.z};
                });
            }
        }
        auto places = [&] {
            std::vector<Vector3> at;
            for (engine::Transform* o : overlays)
                at.push_back(o->localPosition());
            return at;
        };
        const std::vector<Vector3> before = places();
        Step();
        const std::vector<Vector3> pass = places();
        // As the ball's own LateUpdate places them, through the holders.
        for (size_t i = 0; i < overlays.size(); ++i)
            overlays[i]->SetPosition(targets[i]());
        const std::vector<Vector3> own = places();
        ASSERT_EQ(pass.size(), 6u);
        for (size_t i = 0; i < pass.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NE(pass[i], before[i]) << "the balls moved, and their overlays with them";
            EXPECT_EQ(pass[i], own[i]);
        }
    }
}

// A ball's overlays follow it wherever it is: the chain that holds it in its list places them,
// and once no chain does (it left its chain, its chain is off or gone), the ball places its own.
TEST_F(MovementTest, ABallsOverlaysFollowItOnAndOffItsChain) {
    struct Case {
        const char* name;
        std::function<void(std::vector<SphereController*>&, Sphere*)> change;
    };
    const std::vector<Case> cases = {
        {"in its chain", [](auto&, Sphere*) {}},
        {"off its chain, flying",
         [](auto& chains, Sphere* ball) {
             chains[0]->Forget(ball);
             ball->flyingDirection = {0, 1, 0};
             ball->activeFlyingSpeed = 3;
             ball->SetStatus(Sphere::Status::Flying);
         }},
        {"in another chain",
         [](auto& chains, Sphere* ball) {
             chains[0]->Forget(ball);
             chains[1]->Insert(ball, 0);
             ball->controller = chains[1];
         }},
        {"its chain switched off", [](auto& chains, Sphere*) { chains[0]->SetEnabled(false); }},
        {"its chain destroyed before it", [](auto& chains, Sphere*) { engine::Destroy(chains[0]); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine::World::Reset();
        SetUpScene();
        std::vector<SphereController*> chains = Play(Level({fixture::Straight(), fixture::LShape()}));
        Step();
        Sphere* ball = Place(chains[0], {T::Sphere1}, 4, 0)[0];
        ball->iceLayer = 1;
        Step();
        ASSERT_TRUE(ball->shadow);
        ASSERT_TRUE(ball->iceCover);
        k.change(chains, ball);
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(frame);
            ball->transform()->SetPosition({3.0f + static_cast<float>(frame), 0.5f, 0});
            Step();
            const Vector3 p = ball->Position();
            EXPECT_EQ(ball->shadow.get()->transform()->position(), (Vector3{p.x + 0.07f, p.y - 0.07f, p.z}));
            EXPECT_EQ(ball->iceCover.get()->transform()->position(), (Vector3{p.x, p.y, p.z - 0.245f}));
        }
    }
}

// The chain keeps what its overlay loop needs of each ball by place in its list, read again
// only where another ball has come to a place and after any overlay is made or set. Every such
// change must be seen by the very next frame: each overlay of each ball in the list then sits at
// its ball, and an overlay a ball let go of stays where it was.
TEST_F(MovementTest, TheChainsOverlayLoopSeesEveryChangeOfItsBallsAndTheirOverlays) {
    using Balls = std::vector<Sphere*>;
    struct Case {
        const char* name;
        // Makes the change; returns the overlays let go of, which must not move from now on.
        std::function<std::vector<engine::Transform*>(SphereController*, Balls&)> change;
    };
    auto overlay = [](SphereController* chain) {
        return engine::GameObject::Create("Overlay", chain->transform());
    };
    const std::vector<Case> cases = {
        {"a shadow replaced",
         [&](SphereController* chain, Balls& balls) {
             engine::Transform* old = balls[1]->shadow.transform();
             balls[1]->shadow = overlay(chain);
             return std::vector{old};
         }},
        {"a shadow let go of",
         [](SphereController*, Balls& balls) {
             engine::Transform* old = balls[1]->shadow.transform();
             balls[1]->shadow.reset();
             return std::vector{old};
         }},
        {"a shadow destroyed",
         [](SphereController*, Balls& balls) {
             engine::Destroy(balls[1]->shadow.get());
             return std::vector<engine::Transform*>{};
         }},
        {"an ice cover set",
         [&](SphereController* chain, Balls& balls) {
             balls[1]->iceCover = overlay(chain);
             return std::vector<engine::Transform*>{};
         }},
        {"a glow set",
         [&](SphereController* chain, Balls& balls) {
             balls[2]->changeableGlow = overlay(chain);
             return std::vector<engine::Transform*>{};
         }},
        {"a power overlay set",
         [&](SphereController* chain, Balls& balls) {
             balls[0]->activePowerOnBallObj = overlay(chain);
             return std::vector<engine::Transform*>{};
         }},
        {"a power overlay let go of a frame after it was set",
         [&](SphereController* chain, Balls& balls) {
             balls[0]->activePowerOnBallObj = overlay(chain);
             Step();
             engine::Transform* old = balls[0]->activePowerOnBallObj.transform();
             balls[0]->activePowerOnBallObj.reset();
             return std::vector{old};
         }},
        {"a ball gone from the list",
         [](SphereController* chain, Balls& balls) {
             chain->Forget(balls[1]);
             balls.erase(balls.begin() + 1);
             return std::vector<engine::Transform*>{};
         }},
        {"a ball put in front",
         [this](SphereController* chain, Balls& balls) {
             Sphere* ball = PlaceAt(chain, T::Sphere5, {9, 0, 0}, 18);
             Step();  // started, with its shadow
             chain->Forget(ball);
             chain->spheres.insert(chain->spheres.begin(), ball);
             balls.insert(balls.begin(), ball);
             return std::vector<engine::Transform*>{};
         }},
        {"two balls swapped in the list",
         [](SphereController* chain, Balls& balls) {
             std::swap(chain->spheres[0], chain->spheres[2]);
             std::swap(balls[0], balls[2]);
             return std::vector<engine::Transform*>{};
         }},
        {"a ball destroyed and a new one in its place",
         [this](SphereController* chain, Balls& balls) {
             balls[1]->MyDestroy(true, false, false, 0);
             Step();  // gone; its memory may go to the next ball
             Sphere* ball = PlaceAt(chain, T::Sphere4, {5, 0, 0}, 10);
             chain->Forget(ball);
             chain->spheres.insert(chain->spheres.begin() + 1, ball);
             balls[1] = ball;
             Step();  // started, with its shadow
             return std::vector<engine::Transform*>{};
         }},
    };
    const std::pair<Sphere::Overlay Sphere::*, Vector3> offsets[] = {
        {&Sphere::shadow, {0.07f, -0.07f, 0}},
        {&Sphere::iceCover, {0, 0, -0.245f}},
        {&Sphere::changeableGlow, {0, 0, -0.245f}},
        {&Sphere::activePowerOnBallObj, {0, 0, -0.255f}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SphereController* chain = FreshChain(false);
        Balls balls = Place(chain, {T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4}, 6.5f, 2);
        Step(2);  // the balls started and their overlays were followed once
        for (Sphere* b : balls)
            ASSERT_TRUE(b->shadow);
        const std::vector<engine::Transform*> letGo = k.change(chain, balls);
        std::vector<Vector3> letGoAt;
        for (engine::Transform* t : letGo)
            letGoAt.push_back(t->position());
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(frame);
            Step();
            ASSERT_EQ(chain->spheres, balls);
            for (Sphere* b : balls) {
                const Vector3 p = b->Position();
                for (const auto& [field, d] : offsets) {
                    const engine::Transform* o = (b->*field).transform();
                    if (!o) continue;
                    EXPECT_EQ(o->position(), (Vector3{p.x + d.x, p.y + d.y, p.z + d.z})) << b->name();
                }
            }
            for (size_t i = 0; i < letGo.size(); ++i)
                EXPECT_EQ(letGo[i]->position(), letGoAt[i]) << "an overlay let go of stays where it was";
        }
    }
}

TEST_F(MovementTest, ASeenBallWhoseUpdateIsIdleIsWokenByAStatusWithFrameWork) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->orthographicSize = 20;
    QuietChain(fixture::Straight());
    // Off the chain, out of its path: only its own Update moves it.
    Sphere* ball = SphereController::Spawn(T::Sphere1, false, 0, false);
    ball->transform()->SetPosition({0, 8, 0});
    ball->SetStatus(Sphere::Status::Stopped);
    Step(3);  // seen: its Update has nothing left to do
    ASSERT_TRUE(ball->IsVisibleOnLevel);
    const Vector3 at = ball->Position();
    ball->flyingDirection = {1, 0, 0};
    ball->activeFlyingSpeed = 6;
    ball->SetStatus(Sphere::Status::Flying);
    Step();
    EXPECT_EQ(ball->Position(), at + ball->flyingDirection * (engine::Time::deltaTime() * 6.0f));
    // Stopped again, it stays; flying again, it moves on from there.
    ball->SetStatus(Sphere::Status::Stopped);
    Step(2);
    const Vector3 stopped = ball->Position();
    ball->SetStatus(Sphere::Status::Flying);
    Step();
    EXPECT_GT(ball->Position().x, stopped.x);
}

TEST_F(MovementTest, ABallAtTheHoleCanBeRunBackAndArriveAgain) {
    SphereController* chain = QuietChain(fixture::Short3());
    main->holeArrivals = 0;
    Sphere* ball = PlaceAt(chain, T::Sphere1, {2, 0, 0.4f}, 2);
    ball->speed = 12;
    Step();
    ASSERT_EQ(main->holeArrivals, 1);
    ASSERT_EQ(ball->pathIndex, 3);

    // The rewind after a revive: back up the sink segment and along the path.
    ball->SetDirection(-1);
    ball->speed = 3;  // 0.05 a frame: less than its way back to the end node
    Step(20);
    EXPECT_EQ(ball->pathIndex, 1);
    EXPECT_LT(ball->Position().x, 1.6f);
    EXPECT_GT(ball->Position().x, 1.2f);
    EXPECT_EQ(main->holeArrivals, 1);

    ball->SetDirection(1);
    ball->speed = 12;
    Step(20);
    EXPECT_EQ(main->holeArrivals, 2) << "a new arrival counts";
}

TEST_F(MovementTest, APushersWheelsTurnWithItsDirection) {
    SphereController* chain = QuietChain(fixture::Straight());
    auto balls = Place(chain, {T::Sphere1, T::Pusher}, 8, 1);
    auto* cart = dynamic_cast<Pusher*>(balls[1]);
    ASSERT_NE(cart, nullptr);
    ASSERT_TRUE(cart->anim1);
    ASSERT_TRUE(cart->anim2);
    EXPECT_EQ(cart->anim1->gameObject()->name(), "Wheel1");
    EXPECT_EQ(cart->anim2->gameObject()->name(), "Wheel2");
    EXPECT_EQ(cart->anim1->transform()->parent(), cart->transform());
    Step();
    EXPECT_NEAR(cart->anim1->speed, cart->speed / chain->defaultSpeed, 0.1f);
    EXPECT_GT(cart->anim1->speed, 1.5f);
    // The segment's head sets the direction; the cart takes it from there.
    balls[0]->SetDirection(-1);
    balls[0]->OnHeadChanged();
    Step();
    EXPECT_TRUE(cart->anim1->IsInState("backward"));
    EXPECT_TRUE(cart->anim2->IsInState("backward"));
    balls[0]->SetDirection(1);
    balls[0]->OnHeadChanged();
    Step();
    EXPECT_TRUE(cart->anim2->IsInState("forward"));
}

// The pass steps plain balls behind a leader in runs and carries each leader's place over
// from its step. Every ball must end where its own step (MyUpdate) puts it, to the bit: under
// a holder at the identity, where the place is carried, and under a holder that is moved,
// turned and scaled, where a place read back is not the one written and nothing may be
// carried. A kind with a roll of its own and a ball of another speed break the runs.
TEST_F(MovementTest, ThePassPutsEveryBallWhereItsOwnStepDoes) {
    struct State {
        std::vector<Vector3> at;
        std::vector<engine::Quaternion> turn;
        std::vector<int> index;
        std::vector<float> speed;
    };
    auto take = [](const std::vector<Sphere*>& balls) {
        State s;
        for (Sphere* b : balls) {
            s.at.push_back(b->transform()->localPosition());
            s.turn.push_back(b->transform()->localRotation());
            s.index.push_back(b->pathIndex);
            s.speed.push_back(b->speed);
        }
        return s;
    };
    for (bool heldAway : {false, true}) {
        SCOPED_TRACE(heldAway);
        SphereController* chain = FreshChain(heldAway);
        auto balls = Place(chain,
                           {T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4, T::Spinner, T::Sphere1,
                            T::Sphere2, T::Sphere3, T::Sphere4, T::Sphere5},
                           6.5f, chain->defaultSpeed);
        Step();
        Step();  // the rolls have their axes
        balls[7]->speed = 2 * chain->defaultSpeed;
        const State before = take(balls);

        chain->Update();
        const State pass = take(balls);
        for (size_t i = 0; i < balls.size(); ++i) {
            balls[i]->transform()->SetLocalPosition(before.at[i]);
            balls[i]->transform()->SetLocalRotation(before.turn[i]);
            balls[i]->pathIndex = before.index[i];
            balls[i]->speed = before.speed[i];
        }
        for (Sphere* s : chain->spheres)
            s->MyUpdate();
        const State own = take(balls);

        for (size_t i = 0; i < balls.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NE(pass.at[i], before.at[i]);
            if (balls[i]->type != T::Spinner) {  // a spinner stays upright
                EXPECT_NE(pass.turn[i], before.turn[i]);
            }
            EXPECT_EQ(pass.at[i], own.at[i]);
            EXPECT_EQ(pass.turn[i], own.turn[i]);
            EXPECT_EQ(pass.index[i], own.index[i]);
        }
    }
}
