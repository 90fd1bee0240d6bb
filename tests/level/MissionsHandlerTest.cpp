// The goal tracker on its own: goals made in code, balls reported as the chain
// reports them, shots as the cannon raises them.
#include "level/MissionsHandler.h"

#include "chain/GameState.h"
#include "engine/DataAssetReader.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "level/BallShooter.h"
#include "level/InputControlsHandler.h"
#include "level/LevelAnalytics.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "level/MissionTypeSO.h"
#include "tests/support/CodeGoal.h"
#include "progression/EventMissionsControllerGameplay.h"
#include "tests/support/TestWorld.h"

namespace {

using T = Sphere::Type;
using M = MissionType;

// Feeds one goal tracker by hand and checks what it makes of it. A test builds a goal with Goal(),
// which hands it to the handler, then raises the shared static events for destroyed balls, cannon
// shots and a cleared board, or steps the clock for survival parts. Results are read straight from
// the handler's public fields and from the recorded analytics. Tests that run several goals
// through the one handler disable it before assigning the next.
class MissionsHandlerTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        GameState::Init();
        // The record is static and shared between tests, so events left by an earlier one would
        // spoil the totals Count() returns.
        LevelAnalytics::ClearRecorded();
        // The survival countdown stands still while this is false, so timed tests need it on from
        // the start.
        InputControlsHandler::allowInteraction = true;
        handler = engine::GameObject::Create("MissionsHandler")->AddComponent<MissionsHandler>();
    }

    // A goal of these parts and this shot limit, set up and fed.
    MissionsHandler* Goal(std::vector<std::pair<MissionType, int>> parts, int shots = -1) {
        return codeGoal.AssignTo(handler, parts, shots);
    }

    // A ball of this kind reported destroyed.
    void Destroy(T kind, bool fairy = false, int times = 1) {
        // One ball object is reported over and over and stays in the world. The tracker counts
        // reports, not distinct balls, so times = 2 takes 2 off a matching part.
        auto* go = engine::GameObject::Create("Ball");
        auto* s = go->AddComponent<Sphere>();
        s->type = kind;
        s->isFairy = fairy;
        for (int i = 0; i < times; ++i)
            Sphere::OnSphereDestroyedEvent.Invoke(s);
    }

    int Count(const std::string& eventName) const {
        int n = 0;
        // The comparison adds 1 for a matching name and 0 otherwise.
        for (const auto& e : LevelAnalytics::Recorded())
            n += e.name == eventName;
        return n;
    }

    CodeGoal codeGoal;
    MissionsHandler* handler = nullptr;
};

}  // namespace

// Three parts start open. Two reds finish the first part and bring the second from 3 to 1, leaving
// 2 parts open; a blue leaves 1, and the third red closes the goal.
TEST_F(MissionsHandlerTest, CountedPartsAreDecidedAtTheCountAndAllMustComplete) {
    int wins = 0;
    // A lost status adds 0, so this counts wins alone and would show a goal that is reported won
    // twice.
    engine::ScopedConnection c = MissionsHandler::OnMissionStatus.Connect([&](bool won) { wins += won; });
    Goal({{M::COLLECT_RED, 2}, {M::COLLECT_RED, 3}, {M::COLLECT_BLUE, 1}});
    Destroy(T::Sphere4, false, 2);  // red: both red parts count
    EXPECT_TRUE(handler->missionParts[0].completed);
    EXPECT_EQ(handler->missionParts[1].amount, 1);
    EXPECT_EQ(handler->needToComplete, 2);
    Destroy(T::Sphere1);
    EXPECT_EQ(handler->needToComplete, 1);
    EXPECT_FALSE(handler->allMissionPartsCompleted);
    Destroy(T::Sphere4);
    EXPECT_TRUE(handler->allMissionPartsCompleted);
    Destroy(T::Sphere4, false, 3);  // after the goal nothing counts
    EXPECT_EQ(handler->missionParts[1].amount, 0);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(Count("Number_Of_Shots"), 1);
}

// Each part starts at 5. For a colour, the fairy ball leaves 5 and the plain one makes it 4; for
// the other kinds both count, giving 4 and then 3.
TEST_F(MissionsHandlerTest, FairyColoursDoNotCountButOtherKindsCountWhateverTheirFairy) {
    struct Case {
        MissionType part;
        T kind;
        bool counts;
    };
    const Case cases[] = {
        {M::COLLECT_RED, T::Sphere4, false},     {M::COLLECT_BLUE, T::Sphere1, false},
        {M::COLLECT_GREEN, T::Sphere2, false},   {M::COLLECT_YELLOW, T::Sphere5, false},
        {M::COLLECT_PURPLE, T::Sphere3, false},  {M::COLLECT_PINK, T::Sphere6, false},
        {M::COLLECT_BUBBLE, T::Grass, true},     {M::COLLECT_CANDY, T::Candy, true},
        {M::COLLECT_DIAMONDS, T::Diamond, true}, {M::RESCUE, T::Rescue, true},
    };
    for (const Case& c : cases) {
        // The same handler goes through all the cases, so it is disabled before each new goal is
        // assigned.
        handler->OnDisable();
        Goal({{c.part, 5}});
        Destroy(c.kind, /*fairy=*/true);
        EXPECT_EQ(handler->missionParts[0].amount, c.counts ? 4 : 5) << MissionTypeName(c.part);
        Destroy(c.kind, /*fairy=*/false);
        EXPECT_EQ(handler->missionParts[0].amount, c.counts ? 3 : 4) << MissionTypeName(c.part);
        // Black matches none of the parts in the table, so the amount must stay where the plain
        // ball left it.
        Destroy(T::Black);
        EXPECT_EQ(handler->missionParts[0].amount, c.counts ? 3 : 4) << "another kind";
    }
}

// The ten reds close one of three parts and leave 2 open. When the 3 seconds run out the goal is
// won although those 2 were never counted down, so needToComplete reaching 0 is not the only way
// to win.
TEST_F(MissionsHandlerTest, SurvivalWinsTheWholeGoalWithPartsStillOpenAndOnlyOnce) {
    int wins = 0;
    engine::ScopedConnection c = MissionsHandler::OnMissionStatus.Connect([&](bool won) { wins += won; });
    Goal({{M::COLLECT_RED, 10}, {M::SURVIVE, 3}, {M::CLEAR_ALL, 0}});
    Destroy(T::Sphere4, false, 10);
    EXPECT_EQ(handler->needToComplete, 2) << "survival and clear-all never count down";
    EXPECT_FALSE(handler->allMissionPartsCompleted);
    StepSeconds(2);
    EXPECT_FALSE(handler->allMissionPartsCompleted);
    // 2 + 1.5 seconds passes the 3 second limit with half a second to spare, so the check does not
    // hang on the exact frame of the last tick.
    StepSeconds(1.5);
    EXPECT_TRUE(handler->allMissionPartsCompleted);
    // Clearing the board after the countdown won: the goal is not met a second time.
    MainController::OnAllBallsCleared.Invoke();
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(Count("Number_Of_Shots"), 1);
}

// The timer moves in whole seconds: 2 while input is off, 1 after 1.1 seconds of play, still 1
// through the pause, and then the win.
TEST_F(MissionsHandlerTest, TheCountdownWaitsForPlayInputAndStandsStillAtTimeScaleZero) {
    InputControlsHandler::allowInteraction = false;
    Goal({{M::SURVIVE, 2}});
    StepSeconds(5);
    EXPECT_EQ(handler->surviveTimer, 2);
    InputControlsHandler::allowInteraction = true;
    // The extra 0.1 carries the clock past the one second mark without coming near the next.
    StepSeconds(1.1);
    EXPECT_EQ(handler->surviveTimer, 1);
    engine::Time::SetTimeScale(0);
    StepSeconds(5);
    EXPECT_EQ(handler->surviveTimer, 1);
    // The last second can only run out once time moves again.
    engine::Time::SetTimeScale(1);
    StepSeconds(1.1);
    EXPECT_TRUE(handler->allMissionPartsCompleted);
}

// The limit goes 7, 6, 5 with two normal shots, and the message appears on reaching 5, not at 6.
// Eight more shots would make -3, but the count stops at 0.
TEST_F(MissionsHandlerTest, ShotsCountOnlyNormalBallsAndShowTheLastShotsMessageAtFive) {
    Goal({{M::CLEAR_ALL, 0}}, 7);
    EXPECT_EQ(handler->ShotsCount(), 7);
    auto* go = engine::GameObject::Create("Shot");
    auto* ball = go->AddComponent<Sphere>();
    // The same ball is fired each time with only its type changed, so the type alone decides
    // whether a shot is charged.
    ball->type = T::Bomb;
    BallShooter::OnCannonShoot.Invoke(ball);
    EXPECT_EQ(handler->ShotsCount(), 7) << "a special ball costs no shot";
    ball->type = T::Sphere2;
    BallShooter::OnCannonShoot.Invoke(ball);
    EXPECT_FALSE(handler->lastShotsMessageShown);
    BallShooter::OnCannonShoot.Invoke(ball);
    EXPECT_EQ(handler->ShotsCount(), 5);
    EXPECT_TRUE(handler->lastShotsMessageShown);
    for (int i = 0; i < 8; ++i)
        BallShooter::OnCannonShoot.Invoke(ball);
    EXPECT_EQ(handler->ShotsCount(), 0) << "never below 0";
    // Adding nothing must not count as an extension. addedMoreShots counts the times shots were
    // added, not how many, so adding 5 makes it 1.
    handler->IncreaseShotsNumber(0);
    EXPECT_EQ(handler->addedMoreShots, 0);
    handler->IncreaseShotsNumber(5);
    EXPECT_EQ(handler->ShotsCount(), 5);
    EXPECT_EQ(handler->addedMoreShots, 1);
}

TEST_F(MissionsHandlerTest, AGoalWithoutShotLimitCountsNoShotsAndReportsMinusOne) {
    Goal({{M::CLEAR_ALL, 0}});
    MainController::OnAllBallsCleared.Invoke();
    ASSERT_EQ(Count("Number_Of_Shots"), 1);
    const auto& params = LevelAnalytics::Recorded().back().parameters;
    // Stops the test here if the size is wrong, since the lines below index up to 4. The order of
    // the parameters is part of what is checked.
    ASSERT_EQ(params.size(), 5u);
    EXPECT_EQ(params[0], (std::pair<std::string, int>{"initial_shots", -1}));
    EXPECT_EQ(params[1].first, "end_shots");
    EXPECT_EQ(params[2].first, "added_more_shots");
    EXPECT_EQ(params[3], (std::pair<std::string, int>{"win_or_lose", 1}));
    EXPECT_EQ(params[4].first, "level");
}

// A 0 in the data is replaced by NO_SHOT_LIMIT on reading, and a log line names the asset so the
// bad value can be found.
TEST_F(MissionsHandlerTest, AShotLimitOfZeroIsReadAsNoLimit) {
    MissionDataSO read;
    nlohmann::json j = nlohmann::json::parse(R"({"missionParts": [], "ballsCount": 0})");
    engine::DataAssetReader reader(j, "Missions/Broken");
    read.Read(reader);
    EXPECT_EQ(read.ballsCount, MissionDataSO::NO_SHOT_LIMIT);
    EXPECT_FALSE(read.HasShotLimit());
    EXPECT_TRUE(Logged("Missions/Broken"));
}

// True needs an egg part still open and every other part done. A goal with no egg part gives false
// even while its red part is open, and its remaining egg count is 0.
TEST_F(MissionsHandlerTest, OnlyEggsLeftWhateverTheOrderOfParts) {
    struct Case {
        std::vector<std::pair<MissionType, int>> parts;
        bool redDone;
        bool expected;
    };
    const Case cases[] = {
        {{{M::HATCH_EGGS, 3}, {M::COLLECT_RED, 1}}, false, false},
        {{{M::COLLECT_RED, 1}, {M::HATCH_EGGS, 3}}, false, false},
        {{{M::COLLECT_RED, 1}, {M::HATCH_EGGS, 3}}, true, true},
        {{{M::HATCH_EGGS, 3}, {M::COLLECT_RED, 1}}, true, true},
        {{{M::HATCH_EGGS, 3}}, false, true},
        {{{M::COLLECT_RED, 1}}, false, false},
    };
    for (const Case& c : cases) {
        handler->OnDisable();
        handler->allMissionPartsCompleted = false;
        Goal(c.parts);
        if (c.redDone) Destroy(T::Sphere4);
        EXPECT_EQ(handler->OnlyEggsMissionLeft(), c.expected);
        // No case hatches an egg, so the full 3 remain wherever there is an egg part.
        EXPECT_EQ(handler->GetRemainingEggsCount(), handler->HasPart(M::HATCH_EGGS) ? 3 : 0);
    }
}

// The rolling eggs are summed over calls and compared for equality with the target. 2 + 2 jumps
// from 2 to 4 and misses 3, while 1 + 2 lands on it and disables the cannon.
TEST_F(MissionsHandlerTest, EggsRollingToTheExactTargetStopTheCannon) {
    auto* cannon = engine::GameObject::Create("BallShooter")->AddComponent<BallShooter>();
    Goal({{M::HATCH_EGGS, 3}});
    handler->SphereController_OnEggsStartedRolling(2);
    handler->SphereController_OnEggsStartedRolling(2);
    EXPECT_FALSE(cannon->CheckIfShotDisabled()) << "2 and 2 never make 3";
    handler->OnDisable();
    // The first goal ran this sum up to 4. Counting again from 0 lets 1 and 2 make exactly 3.
    handler->eggsRollingHelpCounter = 0;
    Goal({{M::HATCH_EGGS, 3}});
    handler->SphereController_OnEggsStartedRolling(1);
    EXPECT_FALSE(cannon->CheckIfShotDisabled());
    handler->SphereController_OnEggsStartedRolling(2);
    EXPECT_TRUE(cannon->CheckIfShotDisabled());
}

// The parts are given in a jumbled order on purpose: the result follows the handler's own order,
// not the order of the goal.
TEST_F(MissionsHandlerTest, GoalKindsComeInTheirFixedOrder) {
    Goal({{M::COLLECT_DIAMONDS, 1},
          {M::COLLECT_PINK, 1},
          {M::RESCUE, 1},
          {M::COLLECT_RED, 1},
          {M::COLLECT_BLUE, 1}});
    EXPECT_EQ(handler->GetMissionSphereTypes(),
              (std::vector<T>{T::Sphere1, T::Sphere4, T::Rescue, T::Sphere6, T::Diamond}));
}

// Any kind of ball is worth one coin, so one Sphere1 and two Blacks make 3. Clearing the board
// twice must still record a single end of the goal.
TEST_F(MissionsHandlerTest, ABonusLevelCountsEveryBallAsACoinAndWinsOnClearing) {
    Goal({{M::BONUS_LEVEL, 0}});
    EXPECT_TRUE(handler->IsBonusLevel());
    Destroy(T::Sphere1);
    Destroy(T::Black, false, 2);
    EXPECT_EQ(handler->BonusLevelCoins(), 3);
    MainController::OnAllBallsCleared.Invoke();
    MainController::OnAllBallsCleared.Invoke();  // a second ball at the hole
    EXPECT_TRUE(handler->allMissionPartsCompleted);
    EXPECT_EQ(Count("Number_Of_Shots"), 1);
}

TEST_F(MissionsHandlerTest, BossHealthOffsetsApplyAboveLevelForty) {
    LevelController::SetCurrentLevel(40);
    handler->SetDynamicDifficultyForBoss(2, 0.5f, 0.25f);
    EXPECT_EQ(handler->healthDynamic, 0);
    EXPECT_FLOAT_EQ(handler->actionIntervalDynamic, 0.5f);
    LevelController::SetCurrentLevel(41);
    // The offsets add up over calls: the interval goes from 0.5 to 1.0 and the blink time from
    // 0.25 to 0.5. Health was skipped at level 40, so it holds only this call's 2.
    handler->SetDynamicDifficultyForBoss(2, 0.5f, 0.25f);
    EXPECT_EQ(handler->healthDynamic, 2);
    EXPECT_FLOAT_EQ(handler->actionIntervalDynamic, 1.0f);
    EXPECT_FLOAT_EQ(handler->blinkTimeDynamic, 0.5f);
}

TEST_F(MissionsHandlerTest, TheCommittedGoalsLoadWithoutComplaint) {
    for (int n = 1; n <= EventMissionsControllerGameplay::fromWhichLevelToLoadRandomLevels; ++n) {
        MissionDataSO* m = MissionDataSO::Load("Missions/Level_" + std::to_string(n));
        ASSERT_GT(m->MissionParts(), 0) << n;
        for (int i = 0; i < m->MissionParts(); ++i)
            EXPECT_NE(m->missionParts[static_cast<size_t>(i)].typeSO, nullptr) << n;
        // -1 stands for no limit; 0 must not turn up in a loaded goal.
        EXPECT_TRUE(m->ballsCount == -1 || m->ballsCount > 0) << n;
    }
    EXPECT_GT(MissionDataSO::Load("")->MissionParts(), 0);
    // Looks through the log after all the loads, so an error that left the loaded data looking
    // right still fails the test.
    for (const auto& r : logs())
        EXPECT_NE(r.level, engine::LogLevel::Error) << r.message;
}
