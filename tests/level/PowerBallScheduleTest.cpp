// The power-ball schedule: its ticks and end, the ball it picks, the kind it
// chooses and the budget it spends.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "chain/MonoUtils.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "level/PowerOnBallsRandomSpawnerSO.h"
#include "level/PowerOnBallsSO.h"
#include "tests/chain/ChainFixture.h"

namespace {
using T = Sphere::Type;

// Runs the power-ball schedule on one straight chain with a hand-made list of kinds. Tests fill
// the spawner's list, set the points budget on the main controller, then either ask for a kind
// directly or trigger a tick and step the clock. A tick needs a suitable ball and an affordable
// kind; the budget left afterwards shows whether it spent anything. The spawn interval is static,
// so it is saved, fixed at 20 seconds for the test and put back at the end.
class PowerBallScheduleTest : public ChainTest {
protected:
    void SetUp() override {
        ChainTest::SetUp();
        interval_ = PowerOnBallsSO::spawnIntervalDynamic;
        PowerOnBallsSO::spawnIntervalDynamic = 20;
        MonoUtils::instance->powerOnBallsRandomSpawner = &spawner;
        // Kinds that need level 31 or above are locked in these tests.
        LevelController::SetUnlockLevel(30);
        chain = QuietChain(fixture::Straight());
    }
    void TearDown() override {
        PowerOnBallsSO::spawnIntervalDynamic = interval_;
        ChainTest::TearDown();
    }
    PowerOnBallsSO* Kind(PowerOnBallType type, int unlock, int cost) {
        // Each kind is held by its own pointer, so those handed out earlier stay valid when the
        // vector grows.
        kinds_.push_back(std::make_unique<PowerOnBallsSO>());
        PowerOnBallsSO* k = kinds_.back().get();
        k->powerType = type;
        k->minUnlockedLevel = unlock;
        k->pointsToSpawn = cost;
        return k;
    }
    int PowerBalls() const {
        int n = 0;
        for (const Sphere* s : chain->spheres)
            n += s->activePowerOnBallSO != nullptr;
        return n;
    }

    PowerOnBallsRandomSpawnerSO spawner;
    SphereController* chain = nullptr;
    std::vector<std::unique_ptr<PowerOnBallsSO>> kinds_;
    float interval_ = 0;
};

// Only slow and pause pass: locked needs level 31 with 30 open, dear costs 100 of 40, and excluded
// has a negative cost. Eight picks at 5 points use up the 40 exactly, and the two must alternate.
TEST_F(PowerBallScheduleTest, TheKindDropsLockedDearAndNegativeKindsNeverRepeatsAndPays) {
    PowerOnBallsSO* slow = Kind(PowerOnBallType::SLOW, 1, 5);
    PowerOnBallsSO* pause = Kind(PowerOnBallType::PAUSE, 1, 5);
    PowerOnBallsSO* locked = Kind(PowerOnBallType::METEOR, 31, 1);
    PowerOnBallsSO* dear = Kind(PowerOnBallType::REWIND, 1, 100);
    PowerOnBallsSO* excluded = Kind(PowerOnBallType::REWIND, 1, -1);
    spawner.powerOnBallsList = {slow, pause, locked, dear, excluded};
    main->availablePointsToSpawnPowerOnBalls = 40;
    PowerOnBallsSO* last = nullptr;
    for (int i = 0; i < 8; ++i) {
        PowerOnBallsSO* k = main->GetPowerOnBalls();
        ASSERT_TRUE(k == slow || k == pause) << i;
        EXPECT_NE(k, last) << "two kinds left: the last one is never chosen again at once";
        last = k;
    }
    EXPECT_EQ(main->availablePointsToSpawnPowerOnBalls, 0);
    // A cost of -1 would fit even a budget of 0, so this also shows that negative kinds are
    // dropped for their sign, not for their price.
    EXPECT_EQ(main->GetPowerOnBalls(), nullptr) << "nothing is affordable now";
    EXPECT_EQ(main->availablePointsToSpawnPowerOnBalls, 0);

    // With a single kind left the rule against repeats gives way, and 15 points pay for three
    // picks in a row.
    spawner.powerOnBallsList = {slow, locked};
    main->availablePointsToSpawnPowerOnBalls = 15;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(main->GetPowerOnBalls(), slow) << "the one kind left comes every time";
    spawner.powerOnBallsList.clear();
    EXPECT_EQ(main->GetPowerOnBalls(), nullptr);
}

TEST_F(PowerBallScheduleTest, ATickPicksAPlainBallOffTheFrontAndTheNextTickComesFourToSixSecondsAfterTheInterval) {
    spawner.powerOnBallsList = {Kind(PowerOnBallType::SLOW, 1, 1)};
    // Only index 3 is a suitable ball: the two at the front are never drawn, the last neither.
    auto balls = Place(chain, {T::Sphere1, T::Sphere2, T::Bomb, T::Sphere3, T::Sphere4, T::Sphere2}, 6, 0);
    // A fairy ball is not suitable. With the bomb at 2, the front pair and the last ball also out,
    // index 3 is the only choice.
    balls[4]->isFairy = true;
    main->availablePointsToSpawnPowerOnBalls = 3;
    main->SpawnPowerOnBall();
    ASSERT_EQ(PowerBalls(), 1);
    EXPECT_NE(balls[3]->activePowerOnBallSO, nullptr);
    EXPECT_TRUE(balls[3]->activePowerOnBallObj);
    EXPECT_EQ(main->availablePointsToSpawnPowerOnBalls, 2);

    // The next tick: at 20 + 4 s at the earliest, 20 + 6 s at the latest. The first power
    // blinked out after 10 s, so its ball can take the next.
    StepSeconds(23.9);
    EXPECT_EQ(main->availablePointsToSpawnPowerOnBalls, 2);
    StepSeconds(2.2);
    EXPECT_EQ(main->availablePointsToSpawnPowerOnBalls, 1);
    EXPECT_NE(balls[3]->activePowerOnBallSO, nullptr);

    // With no suitable ball a tick spends nothing, and the ticks go on.
    balls[3]->isFairy = true;
    // 26.2 seconds outlasts the longest gap of 26, so a tick surely falls in this window, and is
    // too short for two, which need at least 48.
    StepSeconds(26.2);
    EXPECT_EQ(main->availablePointsToSpawnPowerOnBalls, 1);
    balls[3]->isFairy = false;
    StepSeconds(26.2);
    EXPECT_EQ(main->availablePointsToSpawnPowerOnBalls, 0);
}

TEST_F(PowerBallScheduleTest, TheScheduleEndsForGoodWithTheBudgetOrTheLevel) {
    spawner.powerOnBallsList = {Kind(PowerOnBallType::SLOW, 1, 1)};
    Place(chain, {T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4, T::Sphere1}, 6, 0);
    main->availablePointsToSpawnPowerOnBalls = 0;
    main->SpawnPowerOnBall();
    EXPECT_TRUE(Logged("the power-ball schedule ends"));
    // New points do not revive a schedule that has ended: 60 seconds would hold at least two ticks
    // if it were still running.
    main->availablePointsToSpawnPowerOnBalls = 5;
    StepSeconds(60);
    EXPECT_EQ(main->availablePointsToSpawnPowerOnBalls, 5) << "no later tick";

    // The budget is still 5 here, so it is the finished level alone that keeps power balls away.
    main->status = MainController::Status::Completed;
    main->SpawnPowerOnBall();
    StepSeconds(60);
    EXPECT_EQ(PowerBalls(), 0);
    main->status = MainController::Status::Playing;
}

TEST_F(PowerBallScheduleTest, AnEmptyChainSpendsNothingAndTheLevelsBudgetStartsTheSchedule) {
    spawner.powerOnBallsList = {Kind(PowerOnBallType::SLOW, 1, 1)};
    main->pointsForSpawnPowerOnBalls = 4;
    main->StartLevelSchedules();
    EXPECT_EQ(main->availablePointsToSpawnPowerOnBalls, 4);
    // Goes just past the first tick, which finds no ball and must leave both the budget and the
    // schedule as they are.
    StepSeconds(PowerOnBallsSO::INITIAL_DELAY + 0.1);
    EXPECT_EQ(main->availablePointsToSpawnPowerOnBalls, 4) << "the chain is empty";
    Place(chain, {T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4, T::Sphere1}, 6, 0);
    // The next tick comes at most 26 seconds after the first. It takes one point, 4 to 3, and the
    // spawn count of 1 shows that the empty tick was not counted.
    StepSeconds(26.1);
    EXPECT_EQ(main->availablePointsToSpawnPowerOnBalls, 3);
    EXPECT_EQ(main->powerBallsSpawned, 1);
}

}  // namespace
