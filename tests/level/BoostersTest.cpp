// The pre-play boosters in play: spending the choice at level start, the
// precise-shot laser, the spinners' spread over the paths, and the protector.
#include <set>

#include "chain/GameState.h"
#include "chain/Sphere_Spinner.h"
#include "data/AppStateData.h"
#include "economy/BoosterDataSO.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "level/BallShooter.h"
#include "level/FooterBooster.h"
#include "level/BoosterHelper_PreciseShot.h"
#include "level/BoosterHelper_Protector.h"
#include "level/BoosterHelper_Spinner.h"
#include "level/InputControlsHandler.h"
#include "level/LevelAnalytics.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "level/PrePlayBoosterGameplayHandler.h"
#include "level/ProtectorInteractionHelper.h"
#include "scenes/BoosterObjects.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"
#include "tests/chain/ChainFixture.h"
#include "tests/level/LevelSceneFixture.h"
#include "tests/support/TutorialFixtures.h"

using T = Sphere::Type;
using engine::Vector3;

namespace {

// Counts the recorded events with exactly this name; each comparison adds 0 or 1.
int Events(const std::string& name) {
    int n = 0;
    for (const auto& e : LevelAnalytics::Recorded())
        n += e.name == name;
    return n;
}

}  // namespace

// --- spinners over the paths ------------------------------------------------------

TEST(SpinnerPlacementTest, SplitsOverThePathsByTheSecondChainsSize) {
    // The result does not have a fixed length: when all spinners go to the first path it has one
    // entry, as in {3}, while a split keeps a zero share, as in {1, 0}. With four spinners a
    // second chain of 3 is enough for a split; with three spinners a second chain of 2 is not.
    struct Case {
        int n, paths, second;
        std::vector<int> shares;
    } cases[] = {
        {3, 1, 0, {3}},       {3, 2, 2, {3}},     // the second chain too short: all on the first
        {3, 2, 10, {2, 1}},   {4, 2, 3, {2, 2}},  // the first gets the ceiling of n / 2
        {0, 2, 10, {0, 0}},   {1, 2, 10, {1, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoosterHelper_Spinner::SplitOverPaths(c.n, c.paths, c.second), c.shares)
            << c.n << " over " << c.paths << " paths, second " << c.second;
}

TEST(SpinnerPlacementTest, DrawsEachPassFromItsOwnStretchOfTheChain) {
    // The stretch is firstCount / share, and a pass draws from pass * (stretch + 1) up to, but not
    // including, (pass + 1) * stretch. For 30 balls and a share of 3 the stretch is 10, so pass 1
    // draws from [11, 20) and pass 2 from [22, 30). The chain's own count only clamps the result,
    // so no draw goes past its last ball.
    struct Case {
        int pass, share, firstCount, chainCount, lo, hi;  // drawn within [lo, hi]
    } cases[] = {
        // One path of 30 with three spinners: 0-9, 11-19, 22-29.
        {0, 3, 30, 30, 0, 9}, {1, 3, 30, 30, 11, 19}, {2, 3, 30, 30, 22, 29},
        // Paths of 20 and 10: the first's stretch is 10, the second's 20 (both from the first
        // path's count), and the second clamps to its last ball.
        {0, 2, 20, 20, 0, 9}, {1, 2, 20, 20, 11, 19}, {0, 1, 20, 10, 0, 9},
        // One path of 3 with three spinners: [0,1), the empty [2,2) and the inverted [4,3).
        {0, 3, 3, 3, 0, 0}, {1, 3, 3, 3, 2, 2}, {2, 3, 3, 3, 2, 2},
    };
    // A fixed seed makes the draws repeat from run to run, so a row cannot fail by chance now and
    // then.
    engine::Random::InitState(11);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i)
            seen.insert(BoosterHelper_Spinner::DrawIndex(c.pass, c.share, c.firstCount, c.chainCount));
        // The set is sorted, so its two ends are the smallest and largest index drawn. Comparing
        // them for equality proves that both bounds are reached, not just that no draw falls
        // outside.
        EXPECT_EQ(*seen.begin(), c.lo) << "pass " << c.pass << " share " << c.share;
        EXPECT_EQ(*seen.rbegin(), c.hi) << "pass " << c.pass << " share " << c.share;
    }
}

// --- the precise shot ----------------------------------------------------------------

TEST(PreciseShotTest, TheLaserEndsShortOfARollingBallOrAtItsFullLength) {
    // The third argument is the distance to the ball that was hit, and 0 means none, which gives
    // the full 7.14. A ball at 5 ends the laser at 0.9 * 5 * 1.05 = 4.725, just before it. The
    // origin lies at z -0.05 but the end is put on z 0, so lengths are measured from the origin's
    // point in that plane.
    const Vector3 o{0, -4, -0.05f};
    const Vector3 aim{0, 0, 0};
    EXPECT_NEAR(Vector3::Distance({0, -4, 0}, BoosterHelper_PreciseShot::LaserEnd(o, aim, 0)), 7.14f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance({0, -4, 0}, BoosterHelper_PreciseShot::LaserEnd(o, aim, 5)), 0.9f * 5 * 1.05f, 1e-3f);
    EXPECT_EQ(BoosterHelper_PreciseShot::LaserEnd(o, aim, 5).z, 0);
}

TEST(PreciseShotTest, TintsByTheLoadedBall) {
    using engine::Color;
    auto rgb = [](int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1); };
    // Bomb and ColorBomb share one tint; the other kinds listed have one each.
    const std::pair<T, Color> table[] = {
        {T::Sphere1, rgb(0, 255, 255)},   {T::Sphere2, rgb(0, 255, 0)},    {T::Sphere3, rgb(255, 0, 255)},
        {T::Sphere4, rgb(255, 0, 0)},     {T::Sphere5, rgb(255, 235, 4)},  {T::Sphere6, rgb(255, 117, 191)},
        {T::Bomb, rgb(222, 200, 132)},    {T::ColorBomb, rgb(222, 200, 132)}, {T::Dracaris, rgb(255, 180, 22)},
        {T::MultiColor, Color::white()},
    };
    for (const auto& [kind, colour] : table)
        EXPECT_EQ(BoosterHelper_PreciseShot::LaserColor(kind), colour) << static_cast<int>(kind);
}

class BoosterChainTest : public ChainTest {
protected:
    // The base class builds the scene the chain lives in, so it runs first. A default speed of 0
    // keeps placed balls where the tests put them.
    void SetUp() override {
        ChainTest::SetUp();
        scenes::RegisterBoosterTemplates();
        chain = QuietChain(fixture::Straight());
        chain->defaultSpeed = 0;
    }
    // boosterActivated is static and outlives the world, so it is cleared here and does not reach
    // the next test.
    void TearDown() override {
        BoosterHelper_PreciseShot::boosterActivated = false;
        ChainTest::TearDown();
    }
    // A laser whose origin stands at `from` and whose marker at `aim`.
    BoosterHelper_PreciseShot* Laser(Vector3 from, Vector3 aim) {
        auto* go = engine::GameObject::Create("Laser");
        go->transform()->SetPosition(from);
        go->AddComponent<engine::LineRenderer>();
        auto* marker = engine::GameObject::Create("Marker");
        marker->transform()->SetPosition(aim);
        auto* laser = go->AddComponent<BoosterHelper_PreciseShot>();
        // The laser points from its own object to this marker, so the marker has to be set before
        // the first update. Tests turn the laser by moving the marker.
        laser->pointerTransform = marker->transform();
        laser->Init(true);
        return laser;
    }
    // Not owned, and valid only for the current scene: a test that sets the scene up again has to
    // fetch the chain again.
    SphereController* chain = nullptr;
};

TEST_F(BoosterChainTest, OnlyARollingChainBallShortensTheLaser) {
    // The chain runs along y = 0 from x 0 to 20; the laser looks up at it from 5 below.
    Sphere* ball = Place(chain, {T::Sphere1}, 3, 0)[0];
    Step();
    BoosterHelper_PreciseShot* laser = Laser({3, -5, 0}, {3, 0, 0});
    laser->UpdateLaser();
    EXPECT_NEAR(Vector3::Distance({3, -5, 0}, laser->destination), 0.9f * 5 * 1.05f, 0.02f);
    EXPECT_EQ(laser->lineRenderer->GetPosition(1), laser->destination);

    // Ball, place and aim stay as they were, so the change from 4.725 to 7.14 comes from the
    // status alone.
    ball->SetStatus(Sphere::Status::Flying);  // a shot crossing the aim
    laser->UpdateLaser();
    EXPECT_NEAR(Vector3::Distance({3, -5, 0}, laser->destination), 7.14f, 0.02f);
}

TEST_F(BoosterChainTest, TheLaserFollowsTheAimWhilePlayIsPausedForAPowerUp) {
    BoosterHelper_PreciseShot* laser = Laser({3, -5, 0}, {3, 0, 0});
    InputControlsHandler::allowInteraction = true;
    engine::Time::SetTimeScale(0);
    // With the time scale at 0 no physics step runs, and this flag is what lets the laser update
    // all the same. The marker now lies level with the origin at x 3, so the full length ends at x
    // 10.14.
    FooterBooster::gameplayPausedByPowerUp = true;
    laser->pointerTransform->SetPosition({8, -5, 0});
    Step();
    EXPECT_NEAR(laser->destination.x, 3 + 7.14f, 0.02f) << "turned to the right at once";
    FooterBooster::gameplayPausedByPowerUp = false;
    // Had the laser followed this move, its end would be back at x 3, so an unchanged 10.14 shows
    // that no update ran.
    laser->pointerTransform->SetPosition({3, 0, 0});
    Step();
    EXPECT_NEAR(laser->destination.x, 3 + 7.14f, 0.02f) << "paused otherwise: no physics step, no update";
    // The time scale is global, so it goes back to 1 for whatever runs next.
    engine::Time::SetTimeScale(1);
}

// --- the protector -----------------------------------------------------------------------

TEST(ProtectorPlacementTest, TakesTheWaypointNearestItsDistanceFromTheHole) {
    // The hole is the last waypoint, here x = 10. Waypoint 8 is 2 away from it and misses 2.106 by
    // 0.106, while waypoint 7 is 3 away and misses by 0.894, so 8 is taken.
    std::vector<Vector3> oneApart;
    for (int i = 0; i <= 10; ++i)
        oneApart.push_back({static_cast<float>(i), 0, 0});
    EXPECT_EQ(BoosterHelper_Protector::PlacementPoint(oneApart, 2.106f), Vector3(8, 0, 0));
    // The walk stops at its second miss, consecutive or not: a far zigzag is never reached.
    EXPECT_EQ(BoosterHelper_Protector::PlacementPoint({{0, 0, 0}, {0, 5, 0}, {0, 7.9f, 0}, {0, 10, 0}}, 2.106f),
              Vector3(0, 7.9f, 0));
    EXPECT_EQ(BoosterHelper_Protector::PlacementPoint({{4, 4, 0}}, 2.106f), Vector3(4, 4, 0)) << "one waypoint";
    // A waypoint must come within 10 of the wanted distance to be taken at all. This one misses by
    // 13 - 2.106 = 10.894, so the result stays at the hole.
    EXPECT_EQ(BoosterHelper_Protector::PlacementPoint({{0, 0, 0}, {0, 13, 0}}, 2.106f), Vector3(0, 13, 0))
        << "the nearest waypoint before the hole is more than 12.106 away: at the hole";
    EXPECT_EQ(BoosterHelper_Protector::PlacementPoint({{0, 0, 0}, {0, 1, 0}, {0, 2.106f * 2, 0}}, 2.106f),
              Vector3(0, 1, 0))
        << "an equal difference: the later waypoint of the walk wins";
}

TEST_F(BoosterChainTest, AProtectorTakesTheFrontOfTheSegmentButNeverItsLastBall) {
    // Two limits meet here: the last ball is spared, so 3 balls give 2 handled, and one protector
    // handles at most 10, so 30 balls give 10.
    struct Case {
        int balls, handled;
    } cases[] = {{3, 2}, {30, 10}};
    for (const Case& c : cases) {
        // Each row rebuilds the scene, so templates and chain have to be set up again as well; the
        // chain pointer of the row before is no longer good.
        SetUpScene();
        scenes::RegisterBoosterTemplates();
        chain = QuietChain(fixture::Straight());
        chain->defaultSpeed = 0;
        std::vector<T> kinds;
        // Alternating colours leave no run of equal balls, so a colour match cannot remove any and
        // the count falls by the protector's work alone.
        for (int i = 0; i < c.balls; ++i)
            kinds.push_back(i % 2 ? T::Sphere1 : T::Sphere2);
        auto balls = Place(chain, kinds, 18, 0);
        auto* go = engine::Templates::Instantiate(scenes::PROTECTOR_TEMPLATE, {0, 0, 0}, {});
        auto* protector = go->GetComponent<ProtectorInteractionHelper>();
        // The second ball touches it, not the head, yet the removal starts at the head. The touch
        // by the third ball comes while it is already exploding and must not start another run,
        // which would show as a higher Handled().
        protector->OnTriggerEnter(balls[1]->GetComponent<engine::Collider>());
        EXPECT_TRUE(protector->IsExploding());
        protector->OnTriggerEnter(balls[2]->GetComponent<engine::Collider>());
        StepSeconds(3);
        EXPECT_TRUE(protector->IsSpent());
        EXPECT_EQ(protector->Handled(), c.handled) << c.balls;
        EXPECT_EQ(chain->Count(), c.balls - c.handled) << c.balls << " balls: it started at the head, once";
        EXPECT_FALSE(go->GetComponent<engine::Collider>()->enabled()) << "it fires once";
        EXPECT_EQ(CheckInvariants({chain}), "");
    }
}

TEST_F(BoosterChainTest, WhatSetsAProtectorOff) {
    // The order matters: the check below expects the first four kinds to set it off and the last
    // four not to. A kind added to the first group has to go before Spinner, and the 4 has to grow
    // with it.
    const T kinds[] = {T::Sphere3, T::Hidden, T::Black, T::Candy, T::Spinner, T::Egg, T::Pusher, T::WinStreak};
    auto balls = Place(chain, {T::Sphere1}, 18, 0);
    for (size_t i = 0; i < std::size(kinds); ++i) {
        balls[0]->type = kinds[i];
        EXPECT_EQ(ProtectorInteractionHelper::SetsOff(*balls[0]), i < 4) << static_cast<int>(kinds[i]);
    }
    // The kind goes back to one that was accepted above, so the status alone decides the next two
    // checks.
    balls[0]->type = T::Sphere3;
    balls[0]->SetStatus(Sphere::Status::Joining);
    EXPECT_FALSE(ProtectorInteractionHelper::SetsOff(*balls[0])) << "only rolling balls";
    balls[0]->SetStatus(Sphere::Status::Flying);
    EXPECT_FALSE(ProtectorInteractionHelper::SetsOff(*balls[0]));
}

TEST_F(BoosterChainTest, AnIcedBallLosesOneLayerStopsAndCounts) {
    auto balls = Place(chain, {T::Sphere1, T::Sphere2, T::Sphere3}, 18, 0);
    balls[0]->iceLayer = 2;
    // The chain's default speed is 0, so the ball gets a speed by hand; otherwise the later 0
    // would prove nothing.
    balls[0]->speed = 2;
    auto* go = engine::Templates::Instantiate(scenes::PROTECTOR_TEMPLATE, {0, 0, 0}, {});
    auto* protector = go->GetComponent<ProtectorInteractionHelper>();
    protector->OnTriggerEnter(balls[0]->GetComponent<engine::Collider>());
    StepSeconds(1);
    EXPECT_EQ(balls[0]->iceLayer, 1);
    EXPECT_EQ(balls[0]->speed, 0);
    // The iced ball counts as handled although it only loses a layer. With the second ball that
    // makes 2, and one of the three has left the chain.
    EXPECT_EQ(protector->Handled(), 2);
    EXPECT_EQ(chain->Count(), 2) << "the iced ball stays, the second goes, the last stays";
}

// --- a level with boosters ------------------------------------------------------------------

class BoosterLevelTest : public LevelSceneTest {
protected:
    // Returns the same object that ChooseForNextLevel and the level work on, so changes to the
    // selection during level start can be seen through the pointer.
    static BoosterDataSO* Item(const char* path) { return engine::Resources::Load<BoosterDataSO>(path); }
};

TEST_F(BoosterLevelTest, LevelStartSpendsTheChosenBoostersButNotUnlimitedOnes) {
    BoosterDataSO* precise = Item(PrePlayBoosterGameplayHandler::PRECISE_SHOT_ASSET);
    BoosterDataSO* protector = Item(PrePlayBoosterGameplayHandler::PROTECTOR_ASSET);
    EXPECT_EQ(PrePlayBoosterGameplayHandler::ChooseForNextLevel("precise,protector-unlimited"), "");
    // The return value names what was not recognised, here laser.
    EXPECT_EQ(PrePlayBoosterGameplayHandler::ChooseForNextLevel("precise,laser"), "laser");
    PrePlayBoosterGameplayHandler::ChooseForNextLevel("precise,protector-unlimited");
    // The owned amount is stored under a key made from the booster's ID. It has to be written
    // before Load, which spends one: 4 becomes 3.
    engine::PlayerPrefs::SetInt(BoosterDataSO::AmountKey(precise->ID), 4);
    const int protectorOwned = protector->GetPrePlayBoosterAmount();
    Load(2);
    EXPECT_FALSE(precise->selected);
    EXPECT_EQ(precise->GetPrePlayBoosterAmount(), 3);
    EXPECT_TRUE(protector->selected) << "an unlimited booster stays chosen";
    EXPECT_EQ(protector->GetPrePlayBoosterAmount(), protectorOwned);
    // Two boosters are chosen but one use is recorded: the unlimited one counts neither here nor
    // in the app's statistics.
    EXPECT_EQ(Events("Use_Booster"), 1);
    EXPECT_EQ(AppStateData().numberOfPreciseShotUse, 1);
    EXPECT_EQ(AppStateData().numberOfProtectorUse, 0);
    EXPECT_TRUE(BoosterHelper_PreciseShot::boosterActivated);
    StepSeconds(4);
    auto protectors = engine::FindObjectsOfType<ProtectorInteractionHelper>();
    EXPECT_EQ(protectors.size(), 1u) << "one per path, 2.5 s in";
}

TEST_F(BoosterLevelTest, SpinnersJoinTheChainAndInputOpensWithTheLaserToo) {
    // The second choice puts the laser beside the spinners, since both take part in the level's
    // start and input must open in either case.
    for (const char* choice : {"spinner", "precise,spinner"}) {
        PrePlayBoosterGameplayHandler::ChooseForNextLevel(choice);
        Load(2);
        StepSeconds(12);
        auto spinners = engine::FindObjectsOfType<Sphere_Spinner>();
        // A spinner counts as joined only when its creation is finished and it belongs to a chain;
        // one that merely exists is left out.
        int joined = 0;
        for (Sphere_Spinner* s : spinners)
            joined += s->IsCreated() && s->controller.get() != nullptr;
        EXPECT_EQ(joined, Item(PrePlayBoosterGameplayHandler::SPINNER_ASSET)->amountToSpawn) << choice;
        EXPECT_TRUE(BoosterHelper_Spinner::SpinnersCreated) << choice;
        EXPECT_TRUE(InputControlsHandler::allowInteraction) << choice;
        // Putting the spinners in must not leave a joining or flying state behind once they have
        // settled.
        EXPECT_FALSE(GameState::IsJoining()) << choice;
        EXPECT_FALSE(GameState::IsFlying()) << choice;
    }
}
