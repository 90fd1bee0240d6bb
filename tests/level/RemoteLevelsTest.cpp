/*
 * Checks how a downloaded level row is found and laid over a level's own data, and how the
 * difficulty table is looked up. A row's members are optional: ApplyTo writes the ones that are
 * set into an Attacks value and leaves the rest as they were. TwoPathLevel supplies that starting
 * value, so a test can tell an overwritten member from a kept one. The difficulty tests read the
 * authored asset and the bounds-checked step lookup.
 */
#include "level/RemoteLevelsClass.h"

#include "data/Attacks.h"
#include "level/LevelDifficultySO.h"
#include "tests/support/TestWorld.h"

namespace {

class RemoteLevelsTest : public TestWorld {};

// The values differ from those the rows below set, so a member that was wrongly kept or wrongly
// replaced shows up. The second path and the score have no counterpart in the rows and must come
// through unchanged.
Attacks TwoPathLevel() {
    Attacks a;
    a.numPaths = 2;
    a.speed = 0.5f;
    a.dracarisType = DracarisType::SLOW;
    a.attacks = {Attack{"1 1 2", 0, 0, 0, 0, 0, 0}};
    a.attacks2ndPath = {Attack{"3 3 4", 0, 0, 0, 0, 0, 0}};
    a.score = 3000;
    return a;
}

}  // namespace

TEST_F(RemoteLevelsTest, TheFirstRowOfALevelWins) {
    RemoteLevelsClass rows;
    Level first;
    first.levelNumber = 4;
    first.speed = 0.7f;
    // A duplicate level number with another speed: the lookup must stop at 0.7, the earlier row,
    // and not let 0.9 replace it.
    Level second = first;
    second.speed = 0.9f;
    rows.levels = {first, second};
    EXPECT_TRUE(rows.CheckIfLevelExists(4));
    EXPECT_FALSE(rows.CheckIfLevelExists(5));
    ASSERT_NE(rows.GetLevel(4), nullptr);
    EXPECT_FLOAT_EQ(*rows.GetLevel(4)->speed, 0.7f);
    EXPECT_EQ(rows.GetLevel(5), nullptr);
}

TEST_F(RemoteLevelsTest, ARowReplacesItsMembersAndOnlyTheFirstPathsWaves) {
    Level row;
    row.levelNumber = 8;
    row.startingSpeed = 5;
    row.secondsToReachDefaultSpeed = 2;
    row.speed = 0.66f;
    row.maxSameBalls = 3;
    row.sameBallCoef = 150;
    row.maxItems = 2;
    row.randomCoef = 12.5f;
    row.minExplodeBalls = 6;
    row.gapTime = 4;
    row.canOverrideSpawnOrder = false;
    row.spawnOrder = "1 2 3";
    row.dracarisType = "fast";  // any letter case
    // The whole wave list is replaced, not appended to: one wave "1 1 2" becomes one wave "5 5 5
    // 5".
    row.attacks = std::vector<Attack>{Attack{"5 5 5 5", 0, 0, 0, 0, 0, 0}};

    Attacks level = TwoPathLevel();
    row.ApplyTo(level);
    EXPECT_EQ(level.startingSpeed, 5);
    EXPECT_EQ(level.secondsToReachDefaultSpeed, 2);
    EXPECT_FLOAT_EQ(level.speed, 0.66f);
    EXPECT_EQ(level.maxSameBalls, 3);
    EXPECT_EQ(level.sameBallCoef, 150);
    EXPECT_EQ(level.itemConfig.maxItems, 2);
    EXPECT_FLOAT_EQ(level.itemConfig.randomCoef, 12.5f);
    EXPECT_EQ(level.itemConfig.minExplodeBalls, 6);
    EXPECT_EQ(level.itemConfig.gapTime, 4);
    EXPECT_FALSE(level.canOverrideSpawnOrder);
    EXPECT_EQ(level.spawnOrder, "1 2 3");
    EXPECT_EQ(level.dracarisType, DracarisType::FAST);
    ASSERT_EQ(level.attacks.size(), 1u);
    EXPECT_EQ(level.attacks[0].listBalls, "5 5 5 5");
    // What a row does not list keeps the asset's values.
    ASSERT_EQ(level.attacks2ndPath.size(), 1u);
    EXPECT_EQ(level.attacks2ndPath[0].listBalls, "3 3 4");
    EXPECT_EQ(level.numPaths, 2);
    EXPECT_EQ(level.score, 3000);
}

TEST_F(RemoteLevelsTest, AMissingMemberOrAnUnknownDragonTypeKeepsTheAssetsValue) {
    Level row;
    row.levelNumber = 2;
    // A name that matches no dragon type is logged and skipped, so SLOW stays. Speed and waves
    // stay because this row never sets them.
    row.dracarisType = "WARP";
    Attacks level = TwoPathLevel();
    row.ApplyTo(level);
    EXPECT_EQ(level.dracarisType, DracarisType::SLOW);
    EXPECT_FLOAT_EQ(level.speed, 0.5f);
    EXPECT_EQ(level.attacks[0].listBalls, "1 1 2");
    EXPECT_TRUE(Logged("dragon type \"WARP\""));
}

TEST_F(RemoteLevelsTest, TheDifficultyTableIsAuthoredForEveryStepAndLevel) {
    LevelDifficultySO* d = LevelDifficultySO::Get();
    // The message is streamed only when the check fails, so front() is not reached on an empty
    // log.
    EXPECT_TRUE(logs().empty()) << logs().front().message;
    EXPECT_EQ(d->speedLevelMultiplier.size(), 6u);
    EXPECT_EQ(d->numberOfMovesToAdd.size(), 6u);
    EXPECT_EQ(d->dracarisType.size(), 6u);
    EXPECT_EQ(d->colorChangeTimeToAdd.size(), 6u);
    ASSERT_EQ(d->levelsDifficulty.size(), 100u);
    // Level numbers start at 1, so 0 and 101 lie just outside the 100 entries and give null.
    for (int n = 1; n <= 100; ++n) {
        ASSERT_NE(d->ForLevel(n), nullptr);
        EXPECT_EQ(d->ForLevel(n)->levelNumber, n);
        EXPECT_EQ(d->ForLevel(n)->name, "Level " + std::to_string(n));
    }
    EXPECT_EQ(d->ForLevel(101), nullptr);
    EXPECT_EQ(d->ForLevel(0), nullptr);
    EXPECT_LE(d->minSpeedOnLvl, d->maxSpeedOnLvl);
}

// At returns a pointer to the entry, or null when the step is outside the list. With two entries,
// step 1 gives 2, while 5 and -1 give null; step 5 also leaves a log line naming the list.
TEST_F(RemoteLevelsTest, AShortStepListIsReadNoFurtherThanItsEnd) {
    std::vector<int> moves{1, 2};
    EXPECT_EQ(*LevelDifficultySO::At(moves, 1, "numberOfMovesToAdd"), 2);
    EXPECT_EQ(LevelDifficultySO::At(moves, 5, "numberOfMovesToAdd"), nullptr);
    EXPECT_EQ(LevelDifficultySO::At(moves, -1, "numberOfMovesToAdd"), nullptr);
    EXPECT_TRUE(Logged("[diff] numberOfMovesToAdd has no entry 5"));
}
