// The level flow in the gameplay scene: the start with its remote row and
// difficulty step, the win, each loss path and revive answer, the restore at the
// scene's end, and the saved level progress.
#include "level/MainController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "chain/GameState.h"
#include "chain/SphereController.h"
#include "core/DevelopmentOnly.h"
#include "core/RemoteConfigDefaultValuesHelper.h"
#include "data/Attacks.h"
#include "economy/LifeSO.h"
#include "economy/RevivePopupHelper.h"
#include "engine/EncryptedPrefs.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefsDatabase.h"
#include "level/InputControlsHandler.h"
#include "level/LevelAnalytics.h"
#include "level/LevelController.h"
#include "level/LevelDifficultySO.h"
#include "level/MissionsHandler.h"
#include "progression/EventMissionsControllerGameplay.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"
#include "scenes/TutorialObjects.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"
#include "screens/TutorialController.h"
#include "tests/level/LevelSceneFixture.h"

namespace {

using engine::PlayerPrefs;

// Runs whole levels in the gameplay scene and checks what each ending leaves behind: opened menus,
// saved step, lives, unlocked level and recorded events. Tests write the saved values first,
// because `Load` starts the level from them, and then call the controller, the goals or a popup
// directly instead of playing to the end. Several reports of an ending may reach `OnComplete`, and
// a recurring check is that `completionsProcessed` stays at 1. Loading the "Idle" scene leaves the
// gameplay scene and so triggers the restoring done at its end.
class LevelFlowTest : public LevelSceneTest {
protected:
    // "Idle" is an empty scene to leave the level for. The remote rows are static, so they are
    // cleared both before and after each test; a leftover row would replace an authored level.
    void SetUp() override {
        LevelSceneTest::SetUp();
        world().RegisterScene("Idle", 50, [] {});
        RemoteConfigDefaultValuesHelper::remoteLevelsData.reset();
    }
    void TearDown() override {
        RemoteConfigDefaultValuesHelper::remoteLevelsData.reset();
        LevelSceneTest::TearDown();
    }

    MissionsHandler* Goals() { return MainController::instance->missionsHandler.get(); }
    std::vector<std::string> Opened() { return MenuManager::Instance()->openedMenus; }
    // Finds the popup by menu name, so a test can answer the offer as a button would. The menu has
    // to exist in the loaded scene.
    RevivePopupHelper* Popup(const char* name) {
        return MenuManager::Instance()->GetMenu(name)->gameObject()->GetComponent<RevivePopupHelper>();
    }
    int Count(const std::string& eventName) const {
        int n = 0;
        for (const auto& e : LevelAnalytics::Recorded())
            n += e.name == eventName;
        return n;
    }
};

}  // namespace

TEST_F(LevelFlowTest, StepsUpAfterAWinAndDownAfterALossOrAQuit) {
    // A win adds one step, capped at 6. A loss takes one away, not below 1, except that step 6
    // falls two places to 4, the same as step 5.
    const int up[] = {2, 3, 4, 5, 6, 6};
    const int down[] = {1, 1, 2, 3, 4, 4};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(MainController::SteppedUp(k), up[k - 1]) << k;
        EXPECT_EQ(MainController::SteppedDown(k), down[k - 1]) << k;
    }
}

TEST_F(LevelFlowTest, TheStepScalesTheLevelAndARetryKeepsTheFirstAttemptsShots) {
    const LevelDifficultySO* d = LevelDifficultySO::Get();
    // Steps count from 1 while the tables count from 0, so step 1 reads index 0 and step 3 reads
    // index 2.
    PlayerPrefs::SetInt(MainController::DYNAMIC_LEVEL_DIFF_INDEX, 1);
    // Level 7 has a limit of 55 shots; step 1 adds 6 of them and slows the chain.
    MainController* main = Load(7);
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->levelAlreadyPlayed);
    // With 6 extra shots the goal has 55 + 6 = 61.
    EXPECT_EQ(Goals()->mission()->ballsCount, 55 + d->numberOfMovesToAdd[0]);
    // The authored speed is loaded on its own, so the running level's scaled speed can be compared
    // with the scaling worked out here. The product is clamped last, so no step can push the chain
    // outside the speed limits.
    const float authoredSpeed = Attacks::Load(7)->speed;
    EXPECT_FLOAT_EQ(main->attacks->speed, std::clamp(authoredSpeed * d->speedLevelMultiplier[0],
                                                     d->minSpeedOnLvl, d->maxSpeedOnLvl));

    // The retry at step 3: speed by the new step, shots by the first attempt's.
    PlayerPrefs::SetInt(MainController::DYNAMIC_LEVEL_DIFF_INDEX, 3);
    // The extra shots are written into mission data that outlives the scene. Without the restore,
    // the retry would start from 61 and reach 67.
    world().LoadSceneNow("Idle");
    EXPECT_EQ(MissionDataSO::Load("Missions/Level_7")->ballsCount, 55) << "put back at the scene's end";
    main = Load(7);
    EXPECT_TRUE(main->levelAlreadyPlayed);
    // The saved step is now 3, yet the shots still use index 0, the step of the first attempt.
    // Only the speed moves on to the new step.
    EXPECT_EQ(Goals()->mission()->ballsCount, 55 + d->numberOfMovesToAdd[0]);
    EXPECT_FLOAT_EQ(main->attacks->speed, std::clamp(authoredSpeed * d->speedLevelMultiplier[2],
                                                     d->minSpeedOnLvl, d->maxSpeedOnLvl));
    world().LoadSceneNow("Idle");
    EXPECT_EQ(MissionDataSO::Load("Missions/Level_7")->ballsCount, 55);
}

TEST_F(LevelFlowTest, StepsOutsideTheTableScaleNothingButTheClampStillHolds) {
    struct Case {
        int k;         // the saved step
        int m;         // the saved first-attempt step (a retry)
        int unlocked;  // the unlocked level
        int moves;     // shots the goal gains
        bool scaled;   // the speed follows a step
    };
    const LevelDifficultySO* d = LevelDifficultySO::Get();
    const Case cases[] = {
        {9, 9, 7, 0, false},                        // a corrupt step: no scaling, no index read
        {2, 9, 7, d->numberOfMovesToAdd[1], true},  // a corrupt first-attempt step: the current one serves
        {1, 1, d->DifficultyStartsOnLvl - 1, 0, false},  // before the difficulty starts
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetInt(MainController::DYNAMIC_LEVEL_DIFF_INDEX, c.k);
        // Saving level 7 as the last one played makes each load a retry, so the first-attempt step
        // in `m` is really consulted.
        PlayerPrefs::SetInt(MainController::INDEX_OF_LAST_PLAYED_LEVEL, 7);
        PlayerPrefs::SetInt(MainController::INDEX_OF_LAST_DIFFICULTY, c.m);
        MainController* main = Load(7, c.unlocked);
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(Goals()->mission()->ballsCount, 55 + c.moves) << c.k << " " << c.m;
        const float authored = Attacks::Load(7)->speed;
        // The table is read only for scaled cases. The corrupt step 9 would otherwise index
        // position 8, past the six steps.
        const float expected =
            c.scaled ? authored * d->speedLevelMultiplier[static_cast<size_t>(c.k - 1)] : authored;
        // The clamp applies even where nothing is scaled, so the expected speed goes through it in
        // every case.
        EXPECT_FLOAT_EQ(main->attacks->speed, std::clamp(expected, d->minSpeedOnLvl, d->maxSpeedOnLvl));
        world().LoadSceneNow("Idle");
    }
}

TEST_F(LevelFlowTest, ARemoteRowReplacesTheLevelBeforeTheStep) {
    auto rows = std::make_shared<RemoteLevelsClass>();
    Level row;
    row.levelNumber = 2;
    row.speed = 0.4f;
    row.startingSpeed = 6;
    rows->levels.push_back(row);
    // The row has to be set before the load, which is when the level's values are replaced.
    RemoteConfigDefaultValuesHelper::remoteLevelsData = rows;
    MainController* main = Load(2);
    ASSERT_NE(main, nullptr);
    // Level 2 is below the difficulty's start: the row's speed plays clamped only.
    EXPECT_FLOAT_EQ(main->attacks->speed, 0.4f);
    EXPECT_EQ(main->attacks->startingSpeed, 6);
    // Checks that the row's starting speed travels on from the level's values to the chain that
    // uses it, and is not merely stored.
    EXPECT_EQ(main->spheresControllers[0]->leaderBeginSpeed, 6);
}

TEST_F(LevelFlowTest, AWinOpensTheWinScreenUnlocksOneLevelAndIsProcessedOnce) {
    // A win at step 3 must save step 4.
    PlayerPrefs::SetInt(MainController::DYNAMIC_LEVEL_DIFF_INDEX, 3);
    MainController* main = Load(6);
    Goals()->OnMissionCompleted();
    // The win screen opens a while after the goal is met, so the test steps before looking.
    StepSeconds(2);
    EXPECT_EQ(main->status, MainController::Status::Completed);
    EXPECT_EQ(Opened(), std::vector<std::string>{MainController::WIN_SCREEN});
    EXPECT_EQ(LevelController::GetUnlockLevel(), 7);
    EXPECT_EQ(PlayerPrefs::GetInt(MainController::DYNAMIC_LEVEL_DIFF_INDEX, 0), 4);
    // Late reports with either argument must change nothing: one processed ending, one unlocked
    // level and one pair of events.
    main->OnComplete(false);
    main->OnComplete(true);
    EXPECT_EQ(main->completionsProcessed, 1);
    EXPECT_EQ(LevelController::GetUnlockLevel(), 7);
    EXPECT_EQ(Count("Level_Completed"), 1);
    EXPECT_EQ(Count("Level_Finished"), 1);
    EXPECT_EQ(Count("Level_Failed"), 0);
    // A ball reaching the hole after the goal was met changes nothing.
    main->IncreaseFallingHole();
    // A ball at the hole normally starts a loss, so the win has to survive it.
    EXPECT_TRUE(main->isWin);
}

TEST_F(LevelFlowTest, ABallAtTheHoleOffersARevivePausedAndARevivePlaysOn) {
    MainController* main = Load(3);
    main->IncreaseFallingHole();
    // An offer is not yet an ending: the level counts as playing, but time stands still until the
    // player answers.
    EXPECT_TRUE(main->ReviveActive);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(main->status, MainController::Status::Playing);
    EXPECT_EQ(Opened(), std::vector<std::string>{MainController::REVIVE_POPUP})
        << "no shot limit, first offer";
    // A second ball at the hole while the offer is open opens nothing more.
    main->IncreaseFallingHole();
    EXPECT_EQ(Opened().size(), 1u);
    // The untouched count of 999 shows that opening the offer, even when asked twice, uses up no
    // revive.
    EXPECT_EQ(main->numberOfRevives, 999);

    Popup(MainController::REVIVE_POPUP)->ReviveWithCoins();
    EXPECT_FALSE(main->ReviveActive);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Reviving starts time again and rolls the chain backwards. Play returns to normal after the
    // default rewind time; the extra 0.1 second allows for frame steps.
    EXPECT_TRUE(GameState::IsBackwarding());
    StepSeconds(MainController::DEFAULT_BACKWARD_TIME + 0.1);
    EXPECT_FALSE(GameState::IsBackwarding());
    // A revive must leave the level unfinished, so nothing has been processed, and the first offer
    // is now spent.
    EXPECT_EQ(main->completionsProcessed, 0);
    EXPECT_FALSE(main->firstRevive);
}

TEST_F(LevelFlowTest, ADeclinedOfferEndsTheLevelAsALossOnce) {
    PlayerPrefs::SetInt(MainController::DYNAMIC_LEVEL_DIFF_INDEX, 4);
    MainController* main = Load(7);  // a shot limit: the shots popup
    // Read before the loss, with 5 as the value for a key not yet saved, so the later check is for
    // exactly one life fewer.
    const int lives = PlayerPrefs::GetInt(LifeSO::PREFS_NAME_CURR_LIVES, 5);
    main->IncreaseFallingHole();
    EXPECT_EQ(Opened(), std::vector<std::string>{MainController::REVIVE_AND_SHOTS_POPUP});
    Popup(MainController::REVIVE_AND_SHOTS_POPUP)->Decline();
    EXPECT_EQ(main->status, MainController::Status::Completed);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Opened().back(), MissionsHandler::LEVEL_FAILED_POPUP);
    EXPECT_TRUE(Goals()->missionFailed);
    EXPECT_EQ(PlayerPrefs::GetInt(LifeSO::PREFS_NAME_CURR_LIVES, -1), lives - 1);
    // The loss moves step 4 down to 3 and leaves the unlocked level at 7.
    EXPECT_EQ(PlayerPrefs::GetInt(MainController::DYNAMIC_LEVEL_DIFF_INDEX, 0), 3);
    EXPECT_EQ(LevelController::GetUnlockLevel(), 7);
    EXPECT_EQ(Count("Level_Failed"), 1);
    EXPECT_EQ(main->completionsProcessed, 1);
}

TEST_F(LevelFlowTest, ALostLevelCostsOneLifeEvenWhenTheGameIsLeftOnTheFailedPopup) {
    MainController* main = Load(7);
    main->IncreaseFallingHole();
    Popup(MainController::REVIVE_AND_SHOTS_POPUP)->Decline();
    ASSERT_EQ(Opened().back(), MissionsHandler::LEVEL_FAILED_POPUP);
    // Five lives become four as soon as the level is lost, before anyone leaves the popup.
    EXPECT_EQ(PlayerPrefs::GetInt(LifeSO::PREFS_NAME_CURR_LIVES, -1), 4);
    // Leaving the game during a level may cost a life too. Here the loss has already been paid, so
    // neither pausing nor resuming may take another.
    world().Pause(true);  // left on the popup, which already took the level's life
    EXPECT_EQ(PlayerPrefs::GetInt(LifeSO::PREFS_NAME_CURR_LIVES, -1), 4);
    world().Pause(false);
    EXPECT_EQ(PlayerPrefs::GetInt(LifeSO::PREFS_NAME_CURR_LIVES, -1), 4);
}

TEST_F(LevelFlowTest, ALevelThatAsksForTheLoseScreenOpensItAloneAndPaysOneLife) {
    MainController* main = Load(7);
    // Set after the load and before the loss, because the choice between the failed popup and the
    // lose screen is made when the level ends.
    main->dontShowLevelFailedPopup = true;
    main->IncreaseFallingHole();
    Popup(MainController::REVIVE_AND_SHOTS_POPUP)->Decline();
    EXPECT_EQ(Opened().back(), MainController::LOSE_SCREEN);
    // Kept in a local because `Opened` returns a new list on each call; the begin and end of two
    // different lists could not be used together.
    const auto opened = Opened();
    EXPECT_EQ(std::count(opened.begin(), opened.end(), std::string(MissionsHandler::LEVEL_FAILED_POPUP)), 0);
    EXPECT_TRUE(Goals()->missionFailed);
    EXPECT_EQ(PlayerPrefs::GetInt(LifeSO::PREFS_NAME_CURR_LIVES, 5), 4) << "the lose screen's own rule, once";
    EXPECT_EQ(main->completionsProcessed, 1);
}

TEST_F(LevelFlowTest, AWonLevelTakesNoLifeWhenTheGameIsLeftOnTheWinScreen) {
    MainController* main = Load(3);
    // The win flag is set by hand to skip the play, and the ending is then reported as usual.
    main->isWin = true;
    main->OnComplete(false);
    world().Pause(true);
    // The default is also 5, so the check holds whether the lives were saved unchanged or never
    // written.
    EXPECT_EQ(PlayerPrefs::GetInt(LifeSO::PREFS_NAME_CURR_LIVES, 5), 5);
    world().Pause(false);
}

TEST_F(LevelFlowTest, ACountdownThatRunsOutEndsTheLevelOnceWhateverArrivesNext) {
    MainController* main = Load(3);
    main->IncreaseFallingHole();
    RevivePopupHelper* popup = Popup(MainController::REVIVE_POPUP);
    // The open offer holds the time scale at 0, so the countdown has to run on time that ignores
    // it. Otherwise it would never reach its end.
    StepSeconds(RevivePopupHelper::COUNTDOWN_START + 0.5);
    EXPECT_EQ(main->status, MainController::Status::Completed);
    EXPECT_FALSE(MenuManager::Instance()->GetMenu(MainController::REVIVE_POPUP)->IsOpen());
    popup->Decline();  // the popup's closing reports the refusal too
    // Two late reports follow the timeout, the popup's refusal and a further completion, and both
    // must find the level already ended.
    main->OnComplete(true);
    EXPECT_EQ(main->completionsProcessed, 1);
    EXPECT_EQ(Count("Level_Failed"), 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LevelFlowTest, OutOfShotsIsALossEvenAfterAClearedBoardLeftTheWinFlag) {
    MainController* main = Load(7);
    main->isWin = true;  // what a cleared board used to leave on a collect goal
    main->CheckForRevivePopupWithShots();
    EXPECT_EQ(Opened(), std::vector<std::string>{MainController::REVIVE_AND_SHOTS_POPUP});
    Popup(MainController::REVIVE_AND_SHOTS_POPUP)->Decline();
    // Declining has to clear the stale flag before the ending is processed. If it stayed set, the
    // lost level would be recorded as completed.
    EXPECT_FALSE(main->isWin);
    EXPECT_EQ(Count("Level_Failed"), 1);
    EXPECT_EQ(Count("Level_Completed"), 0);
}

TEST_F(LevelFlowTest, OnABonusLevelTheHoleAndTheLastShotWin) {
    MainController* main = Load(15);
    ASSERT_TRUE(Goals()->IsBonusLevel());
    // On a bonus level a ball at the hole ends the level as a win with no revive offer. The second
    // ball arrives while the first is being handled and must not end it twice.
    main->IncreaseFallingHole();
    main->IncreaseFallingHole();
    StepSeconds(2);
    EXPECT_EQ(main->completionsProcessed, 1);
    EXPECT_TRUE(main->isWin);
    EXPECT_EQ(Opened(), std::vector<std::string>{MainController::WIN_SCREEN});
}

TEST_F(LevelFlowTest, TheRewindCoversTheLastShareOfThePathInSinglePrecision) {
    // The 75 points lie one unit apart, so a distance equals a number of segments, and the whole
    // path is 74 long.
    std::vector<engine::Vector3> path;
    for (int i = 0; i < 75; ++i)
        path.push_back({static_cast<float>(i), 0, 0});
    // (100 - 16) / 100 * 75 is 62.99... in single precision: 13 segments, not 12.
    EXPECT_FLOAT_EQ(MainController::DistanceFromHole(path, 16), 13.0f);
    // The full share and anything above it stop at the first waypoint, giving 74. A share of 0
    // rewinds nothing.
    EXPECT_FLOAT_EQ(MainController::DistanceFromHole(path, 100), 74.0f);
    EXPECT_FLOAT_EQ(MainController::DistanceFromHole(path, 150), 74.0f) << "never before the first waypoint";
    EXPECT_FLOAT_EQ(MainController::DistanceFromHole(path, 0), 0.0f);
}

TEST_F(LevelFlowTest, TheActiveAreaIsTheFirstActiveEntryOfTheBuildState) {
    struct Case {
        const char* saved;
        int area;
    };
    // Entries are split by #, with the area before the $ and its state after it; text from @
    // onwards is ignored. In the second case area 1 has state 2 and area 2 has state 1, so the
    // answer is 2. Both "1" and "Active" count as active. An entry whose area is not a number is
    // skipped, which makes the last case 5, and with no active entry the answer is 1.
    const Case cases[] = {
        {nullptr, 1},   {"1$2@a!b#2$1@c#3$0", 2}, {"1$Finished#4$Active@x", 4},
        {"1$0#2$0", 1}, {"garbage##$$@@", 1},     {"x$1#5$1", 5},
    };
    for (const Case& c : cases) {
        if (c.saved)
            PlayerPrefs::SetString("BuildSystem", c.saved);
        else
            PlayerPrefs::DeleteKey("BuildSystem");
        EXPECT_EQ(MainController::GetActiveAreaFromPrefs(), c.area) << (c.saved ? c.saved : "(none)");
    }
}

TEST_F(LevelFlowTest, PastTheThresholdARandomLevelPlaysUnderTheCurrentLevelsName) {
    // Both settings are static, so they are saved here and put back straight after the load. That
    // comes before the fatal check, so a failed load cannot leave them changed for other tests.
    const int threshold = EventMissionsControllerGameplay::fromWhichLevelToLoadRandomLevels;
    const int random = EventMissionsControllerGameplay::randomLvl;
    EventMissionsControllerGameplay::fromWhichLevelToLoadRandomLevels = 20;
    EventMissionsControllerGameplay::randomLvl = 4;
    MainController* main = Load(25);
    EventMissionsControllerGameplay::fromWhichLevelToLoadRandomLevels = threshold;
    EventMissionsControllerGameplay::randomLvl = random;
    ASSERT_NE(main, nullptr);
    // Level 25 is past the threshold of 20, so level 4 supplies the content, while the title and
    // the recorded event keep 25, the player's own progress.
    EXPECT_EQ(main->level, 4);
    EXPECT_EQ(Goals()->levelTitle, "Level 25");
    EXPECT_EQ(LevelAnalytics::Recorded()[1].parameters[0],
              (std::pair<std::string, int>{"started_level_no", 25}));
}

TEST_F(LevelFlowTest, TheFirstLevelPlaysItsTutorialUntilItsPhaseIsSaved) {
    // Clearing the saved checkpoints makes the tutorial pending again, so level 1 loads its
    // tutorial mission.
    PlayerPrefs::DeleteKey(TutorialController::CHECKPOINTS);
    MainController* main = Load(1);
    EXPECT_TRUE(TutorialController::tutorialAvailable);
    EXPECT_EQ(main->attacks->mission, "Missions/Level_1_Tutorial");
    EXPECT_TRUE(main->CurrencyUnavailable);
    // Until the overlay is tapped away the level gives no input back.
    InputControlsHandler::allowInteraction = false;
    // The request to open input has no effect while the tutorial's overlay blocks it, so the gate
    // closed above stays closed.
    main->AllowInteraction();
    EXPECT_FALSE(InputControlsHandler::allowInteraction);
    StepSeconds(1);
    TutorialController::Current()->ButtonClicked_TapToContinue();
    EXPECT_TRUE(TutorialController::CheckIfPhaseCompleted(scenes::FIRST_TUTORIAL_PHASE));
    EXPECT_FALSE(TutorialController::blockerEnabled);
    // The same request succeeds once the tap has saved the phase and lifted the blocker.
    main->AllowInteraction();
    EXPECT_TRUE(InputControlsHandler::allowInteraction);
    // Loading again shows that the saved phase decides: the tutorial is off and the ordinary
    // mission is used.
    main = Load(1);
    EXPECT_FALSE(TutorialController::tutorialAvailable);
    EXPECT_EQ(main->attacks->mission, "Missions/Level_1");
}

TEST_F(LevelFlowTest, TheUnlockedLevelLastsAcrossRuns) {
    auto* dev = engine::GameObject::Create("DevelopmentOnly")->AddComponent<DevelopmentOnly>();
    dev->setUnlockLevel = true;
    dev->unlockLevel = 17;
    // The component applies its level while the world runs, so it needs steps before anything is
    // saved.
    Step(2);
    engine::EncryptedPrefs::Save();
    // Closing the database after the save makes the next read come from what was stored, as in a
    // new run.
    engine::PrefsDatabase::Close();
    EXPECT_EQ(LevelController::GetUnlockLevel(), 17);
    LevelController::SetNumStar(3, 2);
    // The lower result must not overwrite the better one, so level 3 keeps its 2 stars.
    LevelController::SetNumStar(3, 1);
    EXPECT_EQ(LevelController::GetNumStar(3, 0), 2);
}
