/*
 * Checks how a level's coin amount is split into score checkpoints, looked up by level, paid out
 * as the score climbs and replaced by remote tuning. The first tests work on a lone row:
 * SetupScoreCheckpoints fixes its amount, targets and values, and CheckScore then hands out one
 * checkpoint a call. The table tests look rows up by level and walk the loaded asset. The
 * controller tests join row, table and score bar: the bar's changes drive the payout, and the
 * result lands in static reward fields that outlive a controller.
 */
#include "screens/CurrencyProgressionSO.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "screens/CProgress.h"
#include "screens/CurrencyProgressionController.h"
#include "tests/core/RemoteTuningFixture.h"
#include "tests/support/TestWorld.h"

namespace {

using Coins = CurrencyProgressionSO::CurrencyProgressionCoins;

Coins Row(int cMin, int cMax, int divisions) { return Coins(1, 10, cMin, cMax, divisions); }

// Each star band gets divisions / 3 targets, in whole division, evenly spaced inside it: 6
// divisions give 2 per band, so the band from 300 to 600 is cut in steps of 100 and holds 400 and
// 500. Targets beyond the three equal shares stay 0. Checkpoint i is worth amount * i / (1 + ... +
// divisions), rounded: 10 coins over 4 divisions give 1, 2, 3, 4.
TEST(CurrencyProgressionRowTest, CheckpointsSpreadOverTheStarBandsAndGrowTowardsTheEnd) {
    struct Case {
        const char* what;
        int divisions;
        int amount;
        float stars[3];
        std::vector<float> targets;
        std::vector<float> values;
    };
    const Case cases[] = {
        {"six: two per band", 6, 21, {300, 600, 900}, {100, 200, 400, 500, 700, 800}, {1, 2, 3, 4, 5, 6}},
        {"four: one per band, one left at 0", 4, 10, {900, 1800, 2700}, {450, 1350, 2250, 0}, {1, 2, 3, 4}},
        {"two: fewer than a band each", 2, 30, {900, 1800, 2700}, {0, 0}, {10, 20}},
        {"one", 1, 7, {900, 1800, 2700}, {0}, {7}},
        // 3/6 = 0.5 -> 0 and 3/2 = 1.5 -> 2; 9/6 = 1.5 -> 2 and 9/2 = 4.5 -> 4.
        {"halves to even, down", 3, 3, {30, 60, 90}, {15, 45, 75}, {0, 1, 2}},
        {"halves to even, up and down", 3, 9, {30, 60, 90}, {15, 45, 75}, {2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Coins row = Row(c.amount, c.amount, c.divisions);
        row.SetupScoreCheckpoints(c.stars[0], c.stars[1], c.stars[2]);
        EXPECT_EQ(row.currencyAmount, c.amount);
        EXPECT_EQ(row.checkpointTargets, c.targets);
        EXPECT_EQ(row.checkpointValues, c.values);
        EXPECT_EQ(row.checkpointTargetReached, std::vector<bool>(c.targets.size(), false));
    }
}

TEST(CurrencyProgressionRowTest, EachCallTakesOneCheckpointAndAZeroTargetGoesFirst) {
    Coins row = Row(10, 10, 4);  // targets 450, 1350, 2250, 0; values 1, 2, 3, 4
    row.SetupScoreCheckpoints(900, 1800, 2700);
    // The trailing 0 target is passed by the first score, with the largest value.
    EXPECT_EQ(row.CheckScore(1), 4);
    EXPECT_EQ(row.CheckScore(1), 0);
    // A jump over every target pays them out over the following calls, in order.
    std::vector<int> paid;
    // Three targets are left but four calls are made, so the last one returns the 0 that means
    // nothing new was passed.
    for (int i = 0; i < 4; ++i) paid.push_back(row.CheckScore(3000));
    EXPECT_EQ(paid, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(row.checkpointTargetReached, std::vector<bool>(4, true));
}

TEST(CurrencyProgressionRowTest, TheAmountIsDrawnBelowTheUpperBoundUnlessTheBoundsAreEqual) {
    engine::Random::InitState(5);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        // Bounds of 10 and 11 leave 10 as the one possible draw, since the upper bound is
        // exclusive; 200 rows make a stray 11 very likely to show.
        Coins row = Row(10, 11, 3);
        row.SetupScoreCheckpoints(1, 2, 3);
        drawn.insert(row.currencyAmount);
    }
    EXPECT_EQ(drawn, std::set<int>{10});
    Coins equal = Row(25, 25, 3);
    equal.SetupScoreCheckpoints(1, 2, 3);
    EXPECT_EQ(equal.currencyAmount, 25);
}

class CurrencyProgressionTableTest : public TestWorld {};

TEST_F(CurrencyProgressionTableTest, ALevelFindsTheFirstRowHoldingItAndAGapTheNearestRowBelow) {
    CurrencyProgressionSO table;
    // Level 11 is held by two rows, and the earlier one wins; 12 to 20 fall to the later one.
    // Levels 21 to 29 are held by none.
    table.coinsProgressionData = {{1, 10, 1, 2, 1}, {11, 11, 3, 4, 1}, {11, 20, 5, 6, 1}, {30, 40, 7, 8, 1}};
    struct Case {
        int level;
        int currencyMin;
        bool logged;
    };
    // A level that no row holds falls back and logs: 25 lies in the gap and takes the row ending
    // at 20, 41 is past the end and takes the last row, and 0, with no row below it, takes the
    // first.
    const Case cases[] = {{1, 1, false}, {10, 1, false}, {11, 3, false}, {12, 5, false}, {20, 5, false},
                          {25, 5, true}, {41, 7, true},  {0, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const size_t before = logs().size();
        Coins* row = table.GetCurrencyProgressionCoinsForLevel(c.level);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->currencyMin, c.currencyMin);
        EXPECT_EQ(logs().size() > before, c.logged);
    }
    table.coinsProgressionData.clear();
    EXPECT_EQ(table.GetCurrencyProgressionCoinsForLevel(3), nullptr);
}

TEST_F(CurrencyProgressionTableTest, TheAuthoredRowsCoverEveryLevelWithoutGaps) {
    auto* table = engine::Resources::Load<CurrencyProgressionSO>(CurrencyProgressionSO::ASSET_PATH);
    ASSERT_FALSE(table->coinsProgressionData.empty());
    // The level the coming row has to start at. It moves to one past each row's end, so a gap or
    // an overlap fails on the row after it, and it ends up one past the last covered level.
    int next = 1;
    for (const Coins& row : table->coinsProgressionData) {
        EXPECT_EQ(row.levelMin, next);
        EXPECT_LE(row.levelMin, row.levelMax);
        EXPECT_GT(row.currencyMin, 0);
        EXPECT_LE(row.currencyMin, row.currencyMax);
        next = row.levelMax + 1;
    }
    EXPECT_GE(next, 1000);
    EXPECT_FALSE(Logged("no coin row"));
}

// The controller in a level: the score bar, the level controller and the table.
class CurrencyProgressionControllerTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        LevelController::SetCurrentLevel(4);
        main = engine::GameObject::Create("MainController")->AddComponent<MainController>();
        bar = engine::GameObject::Create("Score")->AddComponent<CProgress>();
        bar->maxProgress = 1000;  // stars at 300, 600, 900
        // Level 4 lies in this single row. Its 21 coins over 6 divisions give the targets 100,
        // 200, 400, 500, 700 and 800, worth 1 to 6.
        table.coinsProgressionData = {{1, 10, 21, 21, 6}};
    }
    // Table and bar are wired before the first frame runs. The flag is written after that frame
    // and still counts, because the controller takes it in later, during the setup delay; writing
    // it on each call also clears what an earlier Start(true) left on the shared main controller.
    CurrencyProgressionController* Start(bool currencyUnavailable = false) {
        auto* c = engine::GameObject::Create("CurrencyProgression")->AddComponent<CurrencyProgressionController>();
        c->currencyProgressionSO = &table;
        c->cprogress = bar;
        Step();
        main->CurrencyUnavailable = currencyUnavailable;
        StepSeconds(CurrencyProgressionController::SETUP_DELAY);
        return c;
    }
    MainController* main = nullptr;
    CProgress* bar = nullptr;
    CurrencyProgressionSO table;
};

TEST_F(CurrencyProgressionControllerTest, OneSecondInTheLevelPaysItsRowAndThePassedCheckpointsMarkItEarned) {
    CurrencyProgressionController::coinsReward = 99;
    auto* coins = Start();
    EXPECT_EQ(CurrencyProgressionController::coinsReward, 0);
    EXPECT_EQ(CurrencyProgressionController::coinsRewardNew, 21);
    EXPECT_EQ(coins->scoreStar3, 900.0f);
    ASSERT_TRUE(coins->currencyProgressionCoins);
    EXPECT_EQ(coins->currencyProgressionCoins->checkpointTargets.front(), 100.0f);
    // The table's own row keeps no computed state.
    EXPECT_TRUE(table.coinsProgressionData[0].checkpointTargets.empty());

    bar->SetCurrent(50);
    EXPECT_EQ(coins->effectsPlayed, 0);
    EXPECT_EQ(CurrencyProgressionController::coinsReward, 0);
    bar->SetCurrent(150);  // the first checkpoint, worth 1: the level's whole amount is earned
    EXPECT_EQ(coins->effectsPlayed, 1);
    EXPECT_EQ(CurrencyProgressionController::coinsReward, 21);
    bar->SetCurrent(850);  // five more passed, one per score change
    bar->SetCurrent(850);
    EXPECT_EQ(coins->effectsPlayed, 3);
    // The two calls with 850 took the targets 200 and 400, so 500, 700 and 800 are left: three of
    // these five calls play an effect.
    for (int i = 0; i < 5; ++i) bar->SetCurrent(900);
    EXPECT_EQ(coins->effectsPlayed, 6);  // none after the last
}

// The three blocks share one main controller and one bar, so a block has to put back the status
// and the score that the one before it changed.
TEST_F(CurrencyProgressionControllerTest, NoEffectAfterTheLevelEndsWithoutCurrencyOrForACheckpointWorthNothing) {
    {
        auto* coins = Start(true);
        EXPECT_TRUE(coins->dontGiveCurrency);
        bar->SetCurrent(1000);
        EXPECT_EQ(coins->effectsPlayed, 0);
        EXPECT_EQ(CurrencyProgressionController::coinsReward, 0);
        // The bar outlives the block, so this controller has to be gone before the next one starts
        // on the same bar.
        engine::Destroy(coins->gameObject());
        Step();
    }
    {
        bar->SetCurrent(0);
        auto* coins = Start();
        main->status = MainController::Status::Completed;
        bar->SetCurrent(1000);
        EXPECT_EQ(coins->effectsPlayed, 0);
        engine::Destroy(coins->gameObject());
        Step();
    }
    {
        main->status = MainController::Status::Playing;
        table.coinsProgressionData = {{1, 10, 3, 3, 3}};  // values 0, 1, 2
        bar->SetCurrent(0);
        auto* coins = Start();
        bar->SetCurrent(200);  // the first checkpoint rounds to 0: taken silently
        EXPECT_EQ(coins->effectsPlayed, 0);
        EXPECT_EQ(CurrencyProgressionController::coinsReward, 0);
        EXPECT_TRUE(coins->currencyProgressionCoins->checkpointTargetReached[0]);
        // 500 passes the second target, 450, which is worth 1, and that is enough to earn the
        // row's whole 3.
        bar->SetCurrent(500);
        EXPECT_EQ(coins->effectsPlayed, 1);
        EXPECT_EQ(CurrencyProgressionController::coinsReward, 3);
    }
}

class CurrencyProgressionRemoteTest : public RemoteTuningFixture {};

TEST_F(CurrencyProgressionRemoteTest, RemoteRowsReplaceTheTableAndAMalformedDocumentKeepsIt) {
    auto* table = engine::Resources::Load<CurrencyProgressionSO>(CurrencyProgressionSO::ASSET_PATH);
    const auto defaults = table->coinsProgressionData;
    // Members are taken by position: the names are anything.
    texts["currency_Progression_Win"] = R"({"Win":[{
        "A":[{"LevelMin":"1","LevelMax":"5","CurrencyMin":"7","CurrencyMax":"9","NumberOfDivisions":"6"}],
        "B":[{"LevelMin":6,"LevelMax":100000,"CurrencyMin":11,"CurrencyMax":11,"NumberOfDivisions":3}]}]})";
    Apply();
    EXPECT_EQ(table->coinsProgressionData,
              (std::vector<Coins>{Coins(1, 5, 7, 9, 6), Coins(6, 100000, 11, 11, 3)}));

    ResetReceivers();
    table = engine::Resources::Load<CurrencyProgressionSO>(CurrencyProgressionSO::ASSET_PATH);
    ASSERT_EQ(table->coinsProgressionData, defaults);
    // One bad field, a document cut short or a reversed range is enough to have the whole document
    // turned down; no part of it reaches the table.
    const char* malformed[] = {
        R"({"Win":[{"A":[{"LevelMin":"x","LevelMax":"5","CurrencyMin":"7","CurrencyMax":"9","NumberOfDivisions":"6"}]}]})",
        "{\"Win\": [",
        // A range that ends before it starts.
        R"({"Win":[{"A":[{"LevelMin":5,"LevelMax":2,"CurrencyMin":1,"CurrencyMax":2,"NumberOfDivisions":1}]}]})",
    };
    for (const char* bad : malformed) {
        SCOPED_TRACE(bad);
        texts["currency_Progression_Win"] = bad;
        Apply();
        EXPECT_EQ(table->coinsProgressionData, defaults);
        EXPECT_TRUE(Logged("currency_Progression_Win"));
    }
}

}  // namespace
