// The special balls: the candy's two hits, the powers set off once each, the
// fairy's and helicopter's seekers, their targeting, the spinner's run and the
// egg's dragon.
#include <gtest/gtest.h>

#include "chain/BallsEmitterController.h"
#include "chain/EggDragonHelper.h"
#include "chain/GameState.h"
#include "chain/MonoUtils.h"
#include "chain/NavigableSphereController.h"
#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "chain/SeekerMovable.h"
#include "chain/Sphere_Candy.h"
#include "chain/Sphere_ColorBomb.h"
#include "chain/Sphere_FairyMovable.h"
#include "chain/Sphere_Spinner.h"
#include "chain/Sphere_WinStreakPower.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "level/BoosterHelper_Spinner.h"
#include "level/MainController.h"
#include "tests/chain/ChainFixture.h"

using T = Sphere::Type;

// Fixture for the special balls: a chain on the straight path that does not move by itself, so
// whatever changes comes from the power under test. Tests lay out a segment with Still, set
// something off, let time pass with Step or StepSeconds, then ask Listed which balls are left.
class SpecialBallsTest : public ChainTest {
protected:
    void SetUp() override {
        ChainTest::SetUp();
        // These counters and the mission list are static and outlive a scene, so what one test
        // leaves in them would reach the next.
        NavigableSphereController::ResetStatics();
        NavigableSphereController::missionSphereTypes = nullptr;
        BoosterHelper_Spinner::spinnersActivated = 0;
        chain = QuietChain(fixture::Straight());
        chain->defaultSpeed = 0;
    }
    // A still segment, its head `head` along the path; `fairy` marks the fairy balls.
    std::vector<Sphere*> Still(const std::vector<T>& kinds, float head = 12, std::vector<bool> fairy = {}) {
        std::vector<Sphere*> balls;
        for (size_t i = 0; i < kinds.size(); ++i) {
            // `fairy` may be shorter than `kinds`; balls past its end are plain.
            const bool isFairy = i < fairy.size() && fairy[i];
            Sphere* b = isFairy ? chain->Spawn(true, kinds[i], true, 0, false) : Place(chain, {kinds[i]}, 0, 0)[0];
            int at = 0;
            // Walks forward from the first waypoint to each ball's own place: with the head at 12,
            // the third ball goes to 12 - 2 x 0.47 = 11.06. `head` must leave room for every ball
            // on the path, since the result is read without a check.
            auto p = SphereController::GetPosition(chain->Waypoints(), chain->Waypoints()[0], 0, 1,
                                                   head - Sphere::SPACING * static_cast<float>(i), at);
            b->transform()->SetPosition(*p);
            // Position and pathIndex have to change together, as the path queries start from the
            // index.
            b->pathIndex = at;
            if (!balls.empty()) {
                // Each ball is linked to the one before it, which makes the row one segment with
                // the first ball as its head.
                b->SetLeader(balls.back());
                b->CopyArgs(*balls.back());
            }
            balls.push_back(b);
        }
        return balls;
    }
    // Compares addresses and never reads through `s`, so it can be asked about a ball that has
    // already been removed.
    bool Listed(const Sphere* s) const {
        for (Sphere* x : chain->spheres)
            if (x == s) return true;
        return false;
    }
    SphereController* chain = nullptr;
};

TEST_F(SpecialBallsTest, AWrappedCandyTakesTwoHitsAndDragonFireOne) {
    int destroyed = 0;
    engine::ScopedConnection c = Sphere::OnSphereDestroyedEvent.Connect([&](Sphere*) { ++destroyed; });
    auto balls = Still({T::Sphere1, T::Candy, T::Candy, T::Sphere2});
    auto* first = dynamic_cast<Sphere_Candy*>(balls[1]);
    auto* second = dynamic_cast<Sphere_Candy*>(balls[2]);
    ASSERT_TRUE(first && second);
    first->UpdateVisual(true);
    second->UpdateVisual(true);
    // Set by hand so that the first hit has a mark to clear; a candy that kept it would be passed
    // over by later seekers.
    first->markedAsTarget = true;

    // The first hit only takes off the wrapper: no removal and no destroyed event. The second one
    // goes through the normal removal.
    first->Explode();
    EXPECT_TRUE(Listed(first)) << "the wrapper comes off, the candy stays";
    EXPECT_FALSE(first->IsWrapped());
    EXPECT_FALSE(first->markedAsTarget) << "a seeker may pick it again";
    EXPECT_EQ(destroyed, 0);
    first->Explode();
    EXPECT_FALSE(Listed(first));
    EXPECT_EQ(destroyed, 1);

    // Takes the wrapper off without using up a hit, so the single Explode after it removes the
    // ball.
    second->ForceUnwrap();
    second->Explode();
    EXPECT_FALSE(Listed(second)) << "the dragon's fire pops a wrapped candy at once";
    EXPECT_EQ(destroyed, 2);
    Step();
    EXPECT_EQ(CheckInvariants({chain}), "");
}

TEST_F(SpecialBallsTest, EachPowerGoesOnceWithItsOwnEvent) {
    struct Case {
        const char* name;
        const char* power;
        // How long the power keeps working from its place in the chain before it is removed; 0 for
        // one that leaves at once.
        float removedAfter;  // seconds
        bool destroyedEvent;
    };
    const Case cases[] = {
        {"TNT", "Chain/WS_TNT", 0.5f, false},
        {"rocket", "Chain/WS_Rocket", 2, false},
        {"helicopter", "Chain/WS_Helicopter", 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each row gets a new world, so the chain made by SetUp is gone and `chain` must be set
        // again before Still uses it.
        engine::World::Reset();
        SetUpScene();
        chain = QuietChain(fixture::Straight());
        chain->defaultSpeed = 0;
        auto kind = k.power == std::string("Chain/WS_TNT")      ? T::WS_TNT
                    : k.power == std::string("Chain/WS_Rocket") ? T::WS_Rocket
                                                                : T::WS_Helicopter;
        auto balls = Still({T::Sphere1, T::Sphere2, kind, T::Sphere3, T::Sphere4});
        Sphere* power = balls[2];
        // The WS_ kinds only choose what to spawn; the ball itself then reports WinStreak as its
        // type.
        ASSERT_EQ(power->type, T::WinStreak);
        std::vector<Sphere*> destroyedBalls;
        engine::ScopedConnection c =
            Sphere::OnSphereDestroyedEvent.Connect([&](Sphere* s) { destroyedBalls.push_back(s); });
        // Turns false once the ball is gone. The raw `power` pointer is used after that only as an
        // address to count.
        engine::Ref<Sphere> ref = power;
        // Three requests in a row must act as one: a repeat may not restart the power or send its
        // event again.
        power->Explode();
        power->Explode();  // a second request while it goes
        power->Activate();
        // Stops two frames short of the removal: 28 frames for the TNT, 118 for the rocket. The
        // helicopter gets -2, so its loop does not run.
        const int frames = static_cast<int>(k.removedAfter * 60) - 2;
        for (int i = 0; i < frames; ++i) {
            Step();
            ASSERT_EQ(CheckInvariants({chain}), "") << "frame " << i;
        }
        if (k.removedAfter > 0) {
            EXPECT_TRUE(Listed(power)) << "still in the chain while it works";
        }
        StepSeconds(0.2);
        StepSeconds(0.5);
        EXPECT_FALSE(ref) << "removed";
        const int own = static_cast<int>(std::count(destroyedBalls.begin(), destroyedBalls.end(), power));
        // Counts events for the power ball itself, not for the balls it takes along. The TNT and
        // the rocket leave without one; the helicopter sends exactly one.
        EXPECT_EQ(own, k.destroyedEvent ? 1 : 0);
        // Gives the helicopter's seeker time to land, so that the count of active seekers is back
        // to 0.
        StepSeconds(3);
        EXPECT_EQ(CheckInvariants({chain}), "");
        EXPECT_EQ(NavigableSphereController::numberOfActiveNavigables, 0);
    }
}

TEST_F(SpecialBallsTest, TheTntBlastSetsOffItsNeighbours) {
    auto balls = Still({T::Sphere1, T::Sphere2, T::WS_TNT, T::Sphere3, T::Sphere4});
    // The ball ahead of the TNT gets ice and the one behind does not, so one blast shows both
    // outcomes.
    balls[1]->iceLayer = 1;
    balls[2]->Explode();
    StepSeconds(1);
    EXPECT_TRUE(Listed(balls[1])) << "an iced ball loses a layer";
    EXPECT_EQ(balls[1]->iceLayer, 0);
    EXPECT_FALSE(Listed(balls[3]));
    EXPECT_EQ(CheckInvariants({chain}), "");
}

TEST_F(SpecialBallsTest, AFairyReleasesASeekerThatHitsOneBall) {
    int destroyed = 0;
    engine::ScopedConnection c = Sphere::OnSphereDestroyedEvent.Connect([&](Sphere*) { ++destroyed; });
    auto balls = Still({T::Sphere1, T::Sphere2, T::Sphere3, T::Grass, T::Sphere4, T::Sphere5}, 12,
                       {false, false, true, false, false, false});
    ASSERT_TRUE(balls[2]->isFairy);
    balls[2]->Explode();
    // Checked before any step: the fairy ball goes, its seeker starts and the target is marked,
    // all inside the Explode call.
    EXPECT_EQ(destroyed, 1) << "the fairy ball itself";
    EXPECT_EQ(NavigableSphereController::numberOfActiveNavigables, 1);
    EXPECT_TRUE(balls[3]->markedAsTarget) << "grass comes before any colour";
    // Long enough for the flight and the hit. The total of 2 then means the fairy ball and one
    // target, nothing else.
    StepSeconds(2.5);
    EXPECT_FALSE(Listed(balls[3]));
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(NavigableSphereController::numberOfActiveNavigables, 0);
    EXPECT_EQ(CheckInvariants({chain}), "");
}

TEST_F(SpecialBallsTest, SeekersPickByPreference) {
    struct Case {
        const char* name;
        std::vector<T> kinds;
        int ice;  // index given an ice layer, or -1
        // Indices into `kinds` that may be picked; more than one where the rule leaves the choice
        // open.
        std::vector<int> allowed;
    };
    const Case cases[] = {
        {"candy first", {T::Sphere1, T::Grass, T::Candy, T::Hidden}, -1, {2}},
        {"grass before hidden", {T::Sphere1, T::Hidden, T::Grass}, -1, {2}},
        {"ice before hidden", {T::Sphere1, T::Hidden, T::Sphere2}, 2, {2}},
        {"hidden before the rest", {T::Sphere1, T::Hidden, T::Sphere2}, -1, {1}},
        {"any plain ball at last, never an egg", {T::Sphere1, T::Egg, T::Sphere2}, -1, {0, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine::World::Reset();
        SetUpScene();
        chain = QuietChain(fixture::Straight());
        chain->defaultSpeed = 0;
        auto balls = Still(k.kinds);
        if (k.ice >= 0) balls[static_cast<size_t>(k.ice)]->iceLayer = 1;
        auto* nav = engine::GameObject::Create("Seeker")->AddComponent<NavigableSphereController>();
        // Three picks from the same segment, each of which has to fall within the allowed indices.
        for (int round = 0; round < 3; ++round) {
            Sphere* picked = nullptr;
            ASSERT_TRUE(nav->GetTarget(picked));
            auto it = std::find(balls.begin(), balls.end(), picked);
            ASSERT_NE(it, balls.end());
            const int index = static_cast<int>(it - balls.begin());
            EXPECT_NE(std::find(k.allowed.begin(), k.allowed.end(), index), k.allowed.end()) << "picked " << index;
            // The next seeker's pick starts afresh with this one marked.
            for (Sphere* b : balls)
                b->markedAsTarget = false;
        }
    }
}

TEST_F(SpecialBallsTest, SeekersSkipMarkedBallsTheirOwnBallAndThePathStart) {
    auto balls = Still({T::Sphere1, T::WS_Helicopter, T::Sphere2}, 1.4f);
    // 1.4, 0.93 and 0.46 along: only the first is beyond 0.94 of the start.
    auto* nav = engine::GameObject::Create("Seeker")->AddComponent<NavigableSphereController>();
    // Tells the seeker which ball it came from, so that it cannot choose that one.
    nav->thisSphere = balls[1];
    Sphere* picked = nullptr;
    // GetTarget also marks the ball it hands out, which keeps two seekers from going for the same
    // one. That is why the second call below finds nothing.
    ASSERT_TRUE(nav->GetTarget(picked));
    EXPECT_EQ(picked, balls[0]);
    EXPECT_TRUE(balls[0]->markedAsTarget);
    EXPECT_FALSE(nav->GetTarget(picked)) << "the only candidate is marked now";
}

// A spinner put on the chain as the spinner booster places one.
static Sphere_Spinner* AddSpinner(SphereController* chain, float along) {
    auto* spinner = engine::Templates::Instantiate("Chain/Spinner", chain->transform())->GetComponent<Sphere_Spinner>();
    spinner->Init(chain);
    int at = 0;
    spinner->transform()->SetPosition(
        *SphereController::GetPosition(chain->Waypoints(), chain->Waypoints()[0], 0, 1, along, at));
    spinner->pathIndex = at;
    spinner->SetStatus(Sphere::Status::Moving);
    // The spinner becomes list entry 0 wherever `along` puts it, and no ball is linked to it.
    chain->spheres.insert(chain->spheres.begin(), spinner);
    return spinner;
}

TEST_F(SpecialBallsTest, AnExplodedSpinnerRunsToThePathStartAndGoes) {
    auto behind = Still({T::Sphere1, T::Sphere2, T::Sphere3}, 6);
    Sphere_Spinner* spinner = AddSpinner(chain, 12);
    engine::Ref<Sphere> ref = spinner;
    // For a spinner, Explode starts its run and does not remove it; it leaves only when the run
    // ends.
    spinner->Explode();
    EXPECT_TRUE(spinner->IsActivated()) << "the first explosion activates it";
    EXPECT_EQ(BoosterHelper_Spinner::spinnersActivated, 1);
    spinner->ActivateSpinner();
    EXPECT_EQ(BoosterHelper_Spinner::spinnersActivated, 1) << "a second activation is ignored";
    // The run takes 12 / 7, about 1.7 seconds, which leaves some 0.8 for the removal.
    StepSeconds(2.5);  // 12 units back at 7 a second
    EXPECT_FALSE(ref) << "removed at the end of its run";
    // The count must drop again when the spinner goes, because it is static and would carry over
    // into later play.
    EXPECT_EQ(BoosterHelper_Spinner::spinnersActivated, 0);
    for (Sphere* b : behind)
        EXPECT_FALSE(Listed(b)) << "its runner knocked out the balls on its way";
    EXPECT_EQ(CheckInvariants({chain}), "");
}

TEST_F(SpecialBallsTest, ASeekerWhoseSpinnerTargetIsAlreadyGoingDetonates) {
    Still({T::Sphere1}, 14);
    Sphere_Spinner* spinner = AddSpinner(chain, 10);
    // The seeker is made directly from its template, without a fairy ball, so its start and its
    // target are known.
    engine::GameObject* go = engine::Templates::Instantiate("Chain/Seekers/FlyingFairy");
    go->transform()->SetPosition({8, 3, -1});
    engine::Ref<engine::GameObject> seeker = go;
    auto* fairy = go->GetComponent<SeekerMovable>();
    ASSERT_TRUE(fairy);
    // Activate picks the target at once, so it can be checked before the first step.
    static_cast<Sphere_FairyMovable*>(fairy)->Activate();
    ASSERT_EQ(go->GetComponent<NavigableSphereController>()->target.get(), spinner) << "spinners before plain balls";
    // Removed by something else: it fades out still unactivated.
    spinner->SetStatus(Sphere::Status::Destroyed);
    StepSeconds(2.5);
    EXPECT_FALSE(seeker) << "it detonated instead of hanging in the air";
    EXPECT_EQ(NavigableSphereController::numberOfActiveNavigables, 0);
    // Destroyed was only set by hand and the spinner object still exists, so its status is put
    // back at the end.
    spinner->SetStatus(Sphere::Status::Moving);
}

TEST_F(SpecialBallsTest, AnEggInTheHoleHatchesADragonThatFliesWhilePaused) {
    auto balls = Still({T::Egg}, 3);
    Sphere* egg = balls[0];
    int destroyed = 0;
    engine::ScopedConnection c = Sphere::OnSphereDestroyedEvent.Connect([&](Sphere*) { ++destroyed; });
    // The hole flag is set by hand before the removal, in place of letting the egg roll all the
    // way there.
    egg->isFallingHole = true;
    egg->MyDestroy(true, true, false, 0);
    EXPECT_EQ(destroyed, 1);
    Step();
    auto dragons = engine::FindObjectsOfType<EggDragonHelper>();
    ASSERT_EQ(dragons.size(), 1u);
    engine::Ref<engine::GameObject> dragon = dragons[0]->gameObject();
    // With the scale at 0 scaled time stands still, so a dragon that moved by it would never
    // finish its flight.
    engine::Time::SetTimeScale(0);
    StepSeconds(1.8);
    EXPECT_FALSE(dragon) << "it flies in real time and is gone after its two legs";
    // The time scale is global; left at 0 it would freeze the tests that follow.
    engine::Time::SetTimeScale(1);
}

TEST_F(SpecialBallsTest, TheMeteorFallsOnTheThirdBallOfTheLongerChain) {
    auto balls = Still({T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4, T::Sphere5, T::Sphere6, T::Sphere1});
    MonoUtils* registry = MonoUtils::instance.get();
    ASSERT_EQ(registry->GetMeteorTarget(), balls[2]->transform());
    // A join holds the stack at two entries. The count must still be 2 half a second later: a
    // third would mean that the strike began during the join.
    GameState::BeginJoining();
    registry->CreateMeteor();
    StepSeconds(0.5);
    EXPECT_EQ(GameState::states.size(), 2u) << "it waits for normal play";
    GameState::EndJoining();
    StepSeconds(1.2);
    EXPECT_TRUE(GameState::IsNormal());
    EXPECT_FALSE(Listed(balls[2])) << "the blast takes the target";
    // Ball 6 is four behind the target at 2, outside the two each side (0, 1, 3 and 4) that the
    // blast may reach.
    EXPECT_TRUE(Listed(balls[6])) << "and two linked balls each side, no more";
    EXPECT_EQ(CheckInvariants({chain}), "");
}

TEST_F(SpecialBallsTest, AMeteorWhoseTargetGoesMidFallLeavesPlayNormal) {
    auto balls = Still({T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4});
    MonoUtils::instance->CreateMeteor();
    StepSeconds(0.3);
    // The falling meteor holds a Flying entry on the stack. It has to come off even when the
    // target is gone, or play would never be normal again.
    ASSERT_TRUE(GameState::IsFlying());
    // Taken out while the strike is in the air.
    balls[2]->MyDestroy(true, true, false, 0);
    StepSeconds(1.5);
    EXPECT_TRUE(GameState::IsNormal());
    EXPECT_EQ(CheckInvariants({chain}), "");
}

TEST_F(SpecialBallsTest, NoMeteorWithoutBalls) {
    // SetUp leaves the chain empty, so there is no target, and the request must not leave an entry
    // on the stack.
    MonoUtils::instance->CreateMeteor();
    StepSeconds(1);
    EXPECT_TRUE(GameState::IsNormal());
    EXPECT_EQ(MonoUtils::instance->GetMeteorTarget(), nullptr);
}

TEST_F(SpecialBallsTest, TheEmitterHidesARescueBallRunBackAndShowsItOnceItMovesOn) {
    engine::GameObject* at = engine::GameObject::Create("BallsEmitter");
    at->SetTag("BallsEmitter");
    at->transform()->SetLocalScale({2, 2, 2});
    auto* emitter = at->AddComponent<BallsEmitterController>();
    Step();
    // At 0.2 along, the ball sits close to the path's start, where the emitter stands.
    auto balls = Still({T::Rescue}, 0.2f);
    Sphere* rescue = balls[0];
    // The cage is the ball's first child; the test follows whether it is active, while the ball
    // itself stays in place.
    engine::GameObject* cage = rescue->transform()->GetChild(0)->gameObject();
    StepSeconds(0.1);
    EXPECT_TRUE(cage->activeSelf()) << "no backward effect yet: the box sees nothing";

    rescue->backwardingStatus = 0;
    emitter->EnableCollider();
    StepSeconds(0.1);
    EXPECT_FALSE(cage->activeSelf());

    // The new status and the re-enabled collider are not enough to show the cage again; the ball
    // must also have moved, which the 0.1 step along x provides.
    rescue->backwardingStatus = 1;
    emitter->ReenableCollider();
    StepSeconds(0.1);
    EXPECT_FALSE(cage->activeSelf()) << "still where it was";
    rescue->transform()->SetPosition(rescue->Position() + engine::Vector3{0.1f, 0, 0});
    StepSeconds(0.1);
    EXPECT_TRUE(cage->activeSelf());
}

TEST_F(SpecialBallsTest, TheColourBombTakesEveryVisibleBallOfTheKindItHits) {
    constexpr T R = T::Sphere1, G = T::Sphere2;
    auto balls = Still({R, G, R, R, G, R, R}, 12, {false, false, false, true, false, false, false});
    // The balls were put in place directly and never rolled into view, so the flag is set by hand;
    // the bomb ignores a ball without it.
    for (Sphere* b : balls)
        b->IsVisibleOnLevel = true;
    balls[6]->IsVisibleOnLevel = false;  // not yet on screen
    balls[5]->iceLayer = 1;
    int finished = 0;
    engine::ScopedConnection c = Sphere_ColorBomb::OnColorBombDestroyed.Connect([&] { ++finished; });
    auto* bomb = engine::Templates::Instantiate("Chain/ColorBomb")->GetComponent<Sphere_ColorBomb>();
    bomb->transform()->SetPosition({10, 2, 0});
    // The handler is called without a real flight, so the bomb's status and the Flying entry are
    // set up as a shot would have them, and the handler has a flight to end.
    bomb->SetStatus(Sphere::Status::Flying);
    GameState::BeginFlying();
    bomb->HandleOnTriggerEnter(balls[0]);
    EXPECT_TRUE(GameState::IsNormal()) << "the flight has ended";
    // The stack is already normal while the rays still work, so IsNormal alone does not tell that
    // the bomb is done; this flag covers the time until it is.
    EXPECT_TRUE(GameState::pauseByItem);
    StepSeconds(2);
    EXPECT_FALSE(Listed(balls[0]));
    EXPECT_FALSE(Listed(balls[2]));
    EXPECT_TRUE(Listed(balls[3])) << "a hit on a plain ball leaves the fairy balls";
    EXPECT_TRUE(Listed(balls[5])) << "an iced target loses a layer and stays";
    EXPECT_EQ(balls[5]->iceLayer, 0);
    EXPECT_TRUE(Listed(balls[6])) << "balls not yet seen are out of reach";
    EXPECT_TRUE(Listed(balls[1]));
    // One event for the whole bomb, however many balls its rays reach.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(GameState::pauseByItem);
    // Static, so it would outlast this bomb if it were not cleared.
    EXPECT_FALSE(Sphere_ColorBomb::colorBombTriggered);
    EXPECT_EQ(CheckInvariants({chain}), "");
}

TEST_F(SpecialBallsTest, TheColourBombsRayDelay) {
    // With many targets the rays share a fixed time, so twelve get a twelfth each. Three or none
    // get the fixed 0.09, and a count of 0 is a valid argument.
    EXPECT_FLOAT_EQ(Sphere_ColorBomb::RayDelay(12), (Sphere_ColorBomb::RAYS_DURATION - 0.35f) / 12);
    EXPECT_FLOAT_EQ(Sphere_ColorBomb::RayDelay(3), 0.09f);
    EXPECT_FLOAT_EQ(Sphere_ColorBomb::RayDelay(0), 0.09f);
}

// Every special token of the ball strings, on two paths, with balls set off at random: the
// chain's invariants hold every frame and play comes back to normal.
TEST_F(SpecialBallsTest, SoakOverLevelsWithEverySpecial) {
    const std::string specials = "1 2 1f 3 g 2 o2 4 3d 1 r 5 wr 2 k 3 wh 1 o1 4 wt 2 h 3 b 1f 4 1 1";
    constexpr int SEEDS = 4;
    constexpr int FRAMES = 60 * 30;
    for (uint64_t seed = 1; seed <= SEEDS; ++seed) {
        SCOPED_TRACE(seed);
        engine::World::Reset();
        // Seeded after the reset and before the scene is built, so a failing seed can be run again
        // with the same draws.
        engine::Random::InitState(seed * 104729);
        SetUpScene();
        // SetUp ran once for the whole test, so the statics must be cleared again for each seed.
        NavigableSphereController::ResetStatics();
        BoosterHelper_Spinner::spinnersActivated = 0;
        auto level = Level({fixture::Straight(), fixture::LShape()}, {Attack{specials, 0, 0, 0, 0, 0, 0}});
        // The second path gets the same string, so both chains carry every special.
        level->attacks2ndPath = level->attacks;
        std::vector<SphereController*> chains = Play(level);
        for (int frame = 0; frame < FRAMES; ++frame) {
            Step();
            // Sets off one random ball every 20 frames, three times a second at 60 frames. The
            // count is checked first because an empty chain has no index to draw.
            if (frame % 20 == 0) {
                SphereController* c = chains[engine::Random::Range(0, static_cast<int>(chains.size()))];
                if (c->Count() > 0) c->spheres[engine::Random::Range(0, c->Count())]->Explode();
            }
            // About every 2.8 seconds, whatever else is going on, so strikes also fall due while
            // other powers are at work.
            if (frame % 170 == 0) MonoUtils::instance->CreateMeteor();
            // Checked after the explosion and the meteor request, so it sees the chain right after
            // a removal, before another step could tidy it.
            std::string broken = CheckInvariants(chains);
            ASSERT_EQ(broken, "") << "frame " << frame;
            // A ball in the hole ends this seed's play early; the checks after the loop still run.
            if (main->numBallFallHoles > 0) break;
        }
        // Let whatever is still in the air land.
        StepSeconds(3);
        EXPECT_EQ(CheckInvariants(chains), "");
        // A seeker whose target vanished must also have finished by now; one that hung in the air
        // would keep the count above 0.
        EXPECT_EQ(NavigableSphereController::numberOfActiveNavigables, 0);
    }
}
