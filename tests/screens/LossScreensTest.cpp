// The screens of a lost level as a player meets them in the gameplay scene: the
// level-failed popup's rows, title and buttons, the lose screen's life and coins,
// the quit popup's two presses, and one life per lost level whichever way it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/SceneController.h"
#include "data/AppStateData.h"
#include "economy/AdsManager.h"
#include "economy/LifeSO.h"
#include "economy/OnLoseOffersController.h"
#include "economy/PrePlayBoosterHelper.h"
#include "economy/RevivePopupHelper.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/FooterBooster.h"
#include "level/LevelAnalytics.h"
#include "level/LevelController.h"
#include "level/LevelDifficultySO.h"
#include "level/MainController.h"
#include "level/MissionsHandler.h"
#include "progression/EventMissionsControllerGameplay.h"
#include "progression/WinStreakConfigSO.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"
#include "screens/CurrencyProgressionController.h"
#include "screens/HeaderController.h"
#include "screens/LevelFailedPopupHelper.h"
#include "screens/LoseScreenHelper.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"
#include "screens/QuitPopupHelper.h"
#include "screens/TutorialController.h"
#include "sdk/AdMediation.h"
#include "sdk/Analytics.h"
#include "tests/level/LevelSceneFixture.h"
#include "tests/support/CodeGoal.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::PlayerPrefs;
using Difficulty = LevelDifficulty::LevelDiffcultyEnum;
using Helpful = LevelDifficulty::HelpfulBoosters;

// Fixture for a loss played in a loaded gameplay scene. The streak index and the coins reward live
// outside the fixture and outlast a test, so both SetUp and TearDown put them back. The helpers
// that reach a popup go through the MenuManager of the loaded scene, so call Load before them.
class LossScreensTest : public LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        // The fixture keeps its own handle on the sink it gives to Analytics, so a test can read
        // the sent events and also clear them midway.
        cloud = std::make_shared<sdk::RecordingSink>();
        sdk::Analytics::SetCloud(cloud);
        // Most cases expect a loss to cost a life, which the lose-screen cases show happening
        // after the lives phase. Tests that need the earlier state call this again with false.
        SetLivesPhase(true);
        WinStreakConfigSO::Get()->winStreakIndex = -1;
        CurrencyProgressionController::coinsReward = 0;
    }
    void TearDown() override {
        // The video test stores an answer in the settings for the ad mediation; clearing it here
        // keeps that answer out of the next test.
        engine::Settings::Clear();
        sdk::Analytics::Reset();
        WinStreakConfigSO::Get()->winStreakIndex = -1;
        CurrencyProgressionController::coinsReward = 0;
        LevelSceneTest::TearDown();
    }

    // Every authored tutorial phase completed, with or without the lives phase.
    static void SetLivesPhase(bool done) {
        // The old checkpoints go first. A test that loops from a finished lives phase to an
        // unfinished one would otherwise still carry the finished phase from its previous pass.
        PlayerPrefs::DeleteKey(TutorialController::CHECKPOINTS);
        CompleteEveryTutorialPhase(done ? "" : MainController::LIVES_TUTORIAL_PHASE);
    }
    // A ball in the hole and the revive declined: the final loss.
    void LoseLevel(MainController* main) {
        // The popup's name is read from lastRevivePopup after the ball has fallen, so the decline
        // goes to the revive popup recorded for this loss. The two frames afterwards let the
        // losing screen open before a test looks at it.
        main->IncreaseFallingHole();
        MenuManager::Instance()->GetMenu(main->lastRevivePopup)->gameObject()->GetComponent<RevivePopupHelper>()->Decline();
        Step(2);
    }
    template <class T>
    T* Helper(const char* menu) {
        // The menu found is used without a check, so the name must belong to a menu registered in
        // the loaded scene.
        return MenuManager::Instance()->GetMenu(menu)->gameObject()->GetComponent<T>();
    }
    LevelFailedPopupHelper* Failed() { return Helper<LevelFailedPopupHelper>(LevelFailedPopupHelper::MENU_NAME); }
    LoseScreenHelper* Lose() { return Helper<LoseScreenHelper>(LoseScreenHelper::MENU_NAME); }
    QuitPopupHelper* Quit() { return Helper<QuitPopupHelper>(QuitPopupHelper::MENU_NAME); }
    bool IsOpen(const char* menu) { return MenuManager::Instance()->GetMenu(menu)->IsOpen(); }
    // A missing entry reads as 5, which is why the quit tests can expect 5 and then 4 without
    // storing a count first.
    static int Lives() { return PlayerPrefs::GetInt(LifeSO::PREFS_NAME_CURR_LIVES, 5); }
    static int Coins() { return PlayerPrefs::GetInt("TotalCoins", 0); }
    // The tests look at the scene that was asked for, not at a finished load, so a delayed request
    // can be checked before and after its wait.
    static std::string SceneAsked() { return SceneController::Instance()->sceneNameToLoad; }
    // A reference that is not set counts as hidden, the same as an inactive object.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    static const LevelAnalytics::Event* Last(const std::string& name) {
        const auto& events = LevelAnalytics::Recorded();
        // Walks from the newest event back, so a name recorded twice gives the latest one. The
        // result points into the recorder's own list: use it before more events are recorded or
        // the list is cleared.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    // The cloud events of these names, in the order they were sent.
    std::vector<std::string> Sent(const std::set<std::string>& names) const {
        std::vector<std::string> out;
        // The set serves only to pick names. The order and any repeats come from the sink, so an
        // event sent twice shows up twice and fails a comparison.
        for (const auto& e : cloud->events)
            if (names.count(e.name)) out.push_back(e.name);
        return out;
    }
    // Callers read the counter before and after a press and expect a difference of one, so the
    // starting value does not matter. A placement without an entry gives -1 both times, which
    // fails the asked + 1 check instead of passing unnoticed.
    static int InterstitialRequests(AdsManager::InterstitalEnum placement) {
        for (const auto& entry : AdsManager::Instance()->interstitials)
            if (entry.interstitalType == placement) return entry.Counter();
        return -1;
    }
    std::shared_ptr<sdk::RecordingSink> cloud;
};

TEST_F(LossScreensTest, TheFailedPopupTicksTheDonePartsAndCrossesTheOthers) {
    Load(7);
    CodeGoal goal;
    // Each part holds a pointer into goal.types, so the CodeGoal has to outlive the popup's use of
    // the mission.
    goal.goal.missionParts.push_back({"", &goal.types[static_cast<int>(MissionType::COLLECT_DIAMONDS)], 12});
    goal.goal.missionParts.push_back({"", &goal.types[static_cast<int>(MissionType::CLEAR_ALL)], 0});
    goal.goal.missionParts.push_back({"", &goal.types[static_cast<int>(MissionType::SURVIVE)], 30});
    LevelFailedPopupHelper* popup = Failed();
    // The flags match the parts by position: only index 1, the CLEAR_ALL part, is done, so row 1
    // gets the checkmark and rows 0 and 2 the cross.
    popup->SetupMission(&goal.goal, {false, true, false});
    engine::Transform* rows = popup->missionPartsHolder->transform();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        engine::Transform* row = rows->GetChild(i);
        EXPECT_TRUE(row->gameObject()->activeSelf());
        EXPECT_EQ(row->Find("Checkmark")->gameObject()->activeSelf(), i == 1);
        EXPECT_EQ(row->Find("Failed")->gameObject()->activeSelf(), i != 1);
    }
    // A counted part names its target and shows the amount; a plain one shows the target only.
    EXPECT_EQ(rows->GetChild(0)->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text, goal.goal.GetTarget(0));
    EXPECT_EQ(rows->GetChild(0)->GetChild(2)->gameObject()->GetComponent<engine::Text>()->text, "12");
    EXPECT_EQ(rows->GetChild(1)->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text, "");
    // The plain part's target sits in child 2, the place where a counted row has its amount, such
    // as the 12 of row 0.
    EXPECT_EQ(rows->GetChild(1)->GetChild(2)->gameObject()->GetComponent<engine::Text>()->text, goal.goal.GetTarget(1));

    // A goal of one part leaves the other rows off; filling again costs nothing.
    const int lives = Lives();
    // The same popup is filled a second time on purpose. Rows 1 and 2 are still on from the
    // three-part goal, so the fill has to switch them off itself.
    goal.goal.missionParts.resize(1);
    popup->SetupMission(&goal.goal, {true});
    EXPECT_TRUE(rows->GetChild(0)->Find("Checkmark")->gameObject()->activeSelf());
    EXPECT_FALSE(rows->GetChild(1)->gameObject()->activeSelf());
    EXPECT_FALSE(rows->GetChild(2)->gameObject()->activeSelf());
    EXPECT_EQ(Lives(), lives);
}

TEST_F(LossScreensTest, TheFailedPopupStylesAndTitlesByTheLevelPlayed) {
    // One level as played, with the look expected of the popup. The recommended flags are in slot
    // order: PreciseShot_Spinner marks the first and third slots, Protector the second.
    struct Case {
        int current, unlocked;
        const char* title;
        Difficulty colours;  // Normal: the header keeps its own colour
        std::vector<bool> recommended;
    };
    const Case cases[] = {
        {90, 90, "Hard Level 90", Difficulty::Hard, {true, false, true}},
        // Past the designed levels the replay level (42) stands in; the title keeps the level.
        {130, 130, "Ultra Hard Level 130", Difficulty::UltraHard, {false, true, false}},
        // A replayed level is styled as itself, not as the unlock level.
        {20, 90, "Level 20", Difficulty::Normal, {false, false, false}},
    };
    LevelDifficultySO table;
    // The row of level n is at index n - 1, so level 90 is row 89 and level 42 is row 41.
    table.levelsDifficulty.resize(100);
    table.levelsDifficulty[89] = {"Level 90", 90, Difficulty::Hard, Helpful::PreciseShot_Spinner};
    table.levelsDifficulty[41] = {"Level 42", 42, Difficulty::UltraHard, Helpful::Protector};
    table.levelsDifficulty[19] = {"Level 20", 20, Difficulty::Normal, Helpful::None};
    // From level 100 on, the row of randomLvl is used. Level 130 therefore takes its Ultra Hard
    // style and the Protector mark from row 41, while the number in the title stays 130.
    EventMissionsControllerGameplay::fromWhichLevelToLoadRandomLevels = 100;
    EventMissionsControllerGameplay::randomLvl = 42;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Load(7);
        LevelFailedPopupHelper* popup = Failed();
        // The popup keeps a plain pointer to the table, which is declared outside the loop so that
        // it outlives each pass.
        popup->levelDifficulty = &table;
        // Read before the popup opens and is styled, as the colour a Normal level must leave
        // untouched.
        const engine::Color plain = popup->headerImage->color;
        // The scene was loaded as level 7. The levels are changed before the popup opens, because
        // opening is what gives it its title and style.
        LevelController::SetUnlockLevel(c.unlocked);
        LevelController::SetCurrentLevel(c.current);
        MenuManager::Instance()->OpenPopUpMenu(LevelFailedPopupHelper::MENU_NAME);
        Step(2);
        EXPECT_EQ(popup->levelName->text, c.title);
        const engine::Color expected = c.colours == Difficulty::Hard        ? table.hardColorHeader
                                       : c.colours == Difficulty::UltraHard ? table.ultraHardColorHeader
                                                                            : plain;
        EXPECT_EQ(popup->headerImage->color, expected);
        EXPECT_EQ(popup->headerImageOutline->gameObject()->activeSelf(), c.colours != Difficulty::Normal);
        std::vector<bool> marked;
        for (PrePlayBoosterHelper* slot : {popup->boosterHelper1.get(), popup->boosterHelper2.get(), popup->boosterHelper3.get()}) {
            marked.push_back(slot->isHelpful);
            // Each slot must refer back to the popup it sits in, whatever the difficulty.
            EXPECT_EQ(slot->missionsBoosterHelperRef.get(), popup);
        }
        EXPECT_EQ(marked, c.recommended);
        // The try-again offer follows the streak's emptying, and is withdrawn on closing.
        OnLoseOffersController* offers = engine::FindObjectOfType<OnLoseOffersController>();
        StepSeconds(3);
        EXPECT_TRUE(offers->tryAgainOfferRequested);
        // Called directly, so the withdrawal is checked without waiting for a closing animation.
        popup->OnMenuClosed();
        EXPECT_FALSE(offers->tryAgainOfferRequested);
    }
}

TEST_F(LossScreensTest, TryAgainWithoutLivesRestartsOnlyBeforeTheLivesPhase) {
    struct Case {
        bool livesPhaseDone;
        bool restarts;
    };
    // The first case has the lives phase still open and must restart with no lives; the second has
    // it done and must be sent to the lives popup.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.livesPhaseDone);
        SetLivesPhase(c.livesPhaseDone);
        // One life is there for the loss itself; it is taken away by hand below, so both cases
        // press the button with zero whatever the loss has cost.
        PlayerPrefs::SetInt(LifeSO::PREFS_NAME_CURR_LIVES, 1);
        MainController* main = Load(7);
        LoseLevel(main);
        ASSERT_TRUE(IsOpen(LevelFailedPopupHelper::MENU_NAME));
        PlayerPrefs::SetInt(LifeSO::PREFS_NAME_CURR_LIVES, 0);
        LifeSO::Get()->AddAmount(0);  // the count read again
        // Clears what loading and losing left behind, so the checks below see the effects of this
        // one press.
        LevelAnalytics::ClearRecorded();
        SceneController::Instance()->sceneNameToLoad.clear();
        Failed()->tryAgainButton->onClick.Invoke();
        // The scene is asked for a moment after the press, so checking at once would miss a
        // restart.
        StepSeconds(0.15);
        EXPECT_EQ(SceneAsked() == "Main", c.restarts);
        EXPECT_EQ(Last("Level_Restart") != nullptr, c.restarts);
        // A refused press opens the lives popup and leaves the button usable, so the player can
        // try again after getting a life.
        EXPECT_EQ(IsOpen(MissionsBoostersHelperBase::LIVES_POPUP), !c.restarts);
        EXPECT_EQ(Failed()->tryAgainButton->interactable, !c.restarts) << "a restart under way takes no second press";
    }
}

TEST_F(LossScreensTest, TryAgainSendsTheRestartWithItsParametersInOrderAndAsksForTheInterstitial) {
    AppStateData data;
    data.preciseShotUsingStatus = 2;
    data.protectorUsingStatus = 1;
    data.spinnerUsingStatus = 0;
    // The booster statuses are stored before Load, and the event below must carry them as 2, 1 and
    // 0.
    data.SaveData();
    PlayerPrefs::SetInt("TotalCoins", 345);
    // The streak is given through the stored index, since SetUp has set the config's own index to
    // -1. The streak_level of 2 in the event comes from here.
    PlayerPrefs::SetInt(WinStreakConfigSO::INDEX_PREFS_NAME, 2);
    MainController* main = Load(12);
    LoseLevel(main);
    // Counted after the loss and just before the press, so requests made on the way here are left
    // out.
    const int asked = InterstitialRequests(AdsManager::InterstitalEnum::LoseRestart);
    Failed()->ButtonClicked_TryAgain();
    const LevelAnalytics::Event* restart = Last("Level_Restart");
    ASSERT_NE(restart, nullptr);
    // The list is compared as a whole, so a missing or an additional parameter fails too. The
    // difficulty is read from the controller because that index is not fixed by this test.
    const LevelAnalytics::Parameters expected{{"restarted_level_no", 12},
                                              {"coins_current", 345},
                                              {"difficulty", main->dynamicLevelDiffIndex_Analytics},
                                              {"precise_shot", 2},
                                              {"protector", 1},
                                              {"spinner", 0},
                                              {"streak_level", 2}};
    EXPECT_EQ(restart->parameters, expected);
    EXPECT_EQ(InterstitialRequests(AdsManager::InterstitalEnum::LoseRestart), asked + 1);
    EXPECT_EQ(SceneAsked(), "") << "the scene changes after the click is heard";
    StepSeconds(0.15);
    EXPECT_EQ(SceneAsked(), "Main");
}

TEST_F(LossScreensTest, CloseReturnsToTheMapOnce) {
    MainController* main = Load(12);
    LoseLevel(main);
    const int asked = InterstitialRequests(AdsManager::InterstitalEnum::LoseHome);
    Failed()->closeButton->onClick.Invoke();
    // The second close and the try-again press both come within the wait for the scene. Neither
    // may count: the map stays the target, one interstitial is asked for and no restart is
    // recorded.
    Failed()->closeButton->onClick.Invoke();
    Failed()->ButtonClicked_TryAgain();
    StepSeconds(0.15);
    EXPECT_EQ(SceneAsked(), "Map");
    EXPECT_EQ(InterstitialRequests(AdsManager::InterstitalEnum::LoseHome), asked + 1);
    EXPECT_EQ(Last("Level_Restart"), nullptr);
}

TEST_F(LossScreensTest, TheLoseScreenTakesItsLifeAfterTheLivesPhaseAndOffersTheLevelsCoins) {
    // One loss that ends on the lose screen. The heart goes with the life taken, while the coins,
    // their caption and the regain button go with the coins earned, independently of each other.
    struct Case {
        const char* name;
        bool livesPhaseDone;
        int coinsEarned;
        int lives;
        bool heart, coinsShown;
    };
    const Case cases[] = {
        {"after the phase", true, 25, 4, true, true},
        {"before the phase", false, 25, 5, false, true},
        {"nothing earned", true, 0, 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLivesPhase(c.livesPhaseDone);
        // The previous pass may have spent a life, so the count goes back to 5 before each load.
        PlayerPrefs::SetInt(LifeSO::PREFS_NAME_CURR_LIVES, 5);
        MainController* main = Load(7);
        // Sends the final loss to the lose screen in place of the level-failed popup.
        main->dontShowLevelFailedPopup = true;
        CurrencyProgressionController::coinsReward = c.coinsEarned;
        // The stored number keeps growing from case to case, so the check compares it with its
        // value before the loss.
        const int lost = AppStateData().lifeLostNumber;
        LoseLevel(main);
        LoseScreenHelper* screen = Lose();
        ASSERT_TRUE(IsOpen(LoseScreenHelper::MENU_NAME));
        EXPECT_EQ(Lives(), c.lives);
        EXPECT_EQ(AppStateData().lifeLostNumber, lost + (c.livesPhaseDone ? 1 : 0));
        EXPECT_EQ(Shown(screen->heart), c.heart);
        EXPECT_EQ(Shown(screen->coinsHolder), c.coinsShown);
        EXPECT_EQ(Shown(screen->youCouldHaveWonText), c.coinsShown);
        EXPECT_EQ(screen->buttonRegainCurrency->gameObject()->activeSelf(), c.coinsShown);
        if (c.coinsShown) {
            // Both cases that show coins earned 25, so the text can be compared with a fixed
            // number.
            EXPECT_EQ(screen->coinsHolder->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text, "25");
            EXPECT_EQ(screen->regainPercentText->text, "Get 20%");
        }
        EXPECT_EQ(screen->levelText->text, "Level 7");
    }
}

TEST_F(LossScreensTest, AWatchedVideoOnTheLoseScreenGrantsTheShareOfTheCoinsOnce) {
    // The answer given by the video and the coins it must bring; a failed or missing video brings
    // none.
    struct Case {
        const char* answer;
        int gained;
    };
    for (const Case c : {Case{"completed", 5}, Case{"failed", 0}, Case{"no-video", 0}}) {
        SCOPED_TRACE(c.answer);
        // Set before the button is pressed, since the press is what asks for the video.
        engine::Settings::Set(sdk::AdMediation::VIDEO_SETTING, c.answer);
        MainController* main = Load(7);
        const int before = HeaderController::Instance()->CurrentCoins();
        main->dontShowLevelFailedPopup = true;
        CurrencyProgressionController::coinsReward = 21;  // 20 % of 21, rounded up: 5
        LoseLevel(main);
        LoseScreenHelper* screen = Lose();
        screen->buttonRegainCurrency->onClick.Invoke();
        // A second press while the video is still pending; the balance below must grow by 5, not
        // 10.
        screen->buttonRegainCurrency->onClick.Invoke();
        EXPECT_FALSE(screen->buttonRegainCurrency->interactable);
        StepSeconds(1.2);
        EXPECT_EQ(Coins(), before + c.gained) << "saved at once";
        if (c.gained) {
            // The count now shows the granted share instead of the 21 coins of the level.
            EXPECT_EQ(screen->coinsHolder->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text, "5");
            EXPECT_FALSE(Shown(screen->youCouldHaveWonText));
            EXPECT_EQ(screen->menuAnimator->currentState(), "LoseScrArrivalAfterVideo");
        }
        if (c.gained) {
            // Tried only after a completed video. For the other answers this call would be the
            // first grant and not a repeated one.
            screen->GiveReward();  // a second report of the same video
            EXPECT_EQ(Coins(), before + c.gained);
        }
    }
}

TEST_F(LossScreensTest, QuitWithAStreakAtStakeWarnsFirstThenLeavesInItsOrder) {
    PlayerPrefs::SetInt(MainController::DYNAMIC_LEVEL_DIFF_INDEX, 5);
    Load(35, 35);
    WinStreakConfigSO* streak = WinStreakConfigSO::Get();
    // With a streak of 2 the warning shows crateRefThumbs[1], the picture at the index one below
    // the streak.
    streak->winStreakIndex = 2;
    engine::Time::SetTimeScale(0);  // opened from the pause dialog
    MenuManager::Instance()->OpenPopUpMenu(QuitPopupHelper::MENU_NAME);
    Step(30);
    QuitPopupHelper* quit = Quit();
    const int asked = InterstitialRequests(AdsManager::InterstitalEnum::QuitGameplay);
    const std::set<std::string> steps{"Lose_Life", "User_Inventory", "From_Pause_To_Map"};
    // Drops the events sent while loading, so Sent lists what the quit itself sends.
    cloud->events.clear();

    quit->quitButton->onClick.Invoke();
    EXPECT_TRUE(Shown(quit->youWillLoseHolder));
    EXPECT_EQ(quit->youWillLoseRefImage->sprite, streak->crateRefThumbs[1]);
    EXPECT_EQ(Lives(), 5) << "the first press only warns";
    EXPECT_TRUE(Sent(steps).empty());

    // Reopened, the popup warns again.
    MenuManager::Instance()->CloseMenu(QuitPopupHelper::MENU_NAME);
    Step(30);
    // The popup is reopened in the same held state as the first time. The warning has to be gone
    // by then, and the next press must only warn again.
    engine::Time::SetTimeScale(0);
    MenuManager::Instance()->OpenPopUpMenu(QuitPopupHelper::MENU_NAME);
    Step(30);
    EXPECT_FALSE(Shown(quit->youWillLoseHolder));
    quit->quitButton->onClick.Invoke();
    EXPECT_EQ(Lives(), 5);

    // The press with the warning on show is the one that quits. Life, difficulty index (5 down to
    // 4), the first two events, the interstitial and the streak are settled at once; the scene and
    // From_Pause_To_Map follow after the wait.
    quit->quitButton->onClick.Invoke();
    EXPECT_EQ(Lives(), 4);
    EXPECT_EQ(PlayerPrefs::GetInt(MainController::DYNAMIC_LEVEL_DIFF_INDEX, 0), 4);
    EXPECT_EQ(Sent(steps), (std::vector<std::string>{"Lose_Life", "User_Inventory"}));
    EXPECT_EQ(InterstitialRequests(AdsManager::InterstitalEnum::QuitGameplay), asked + 1);
    EXPECT_EQ(PlayerPrefs::GetInt(WinStreakConfigSO::INDEX_PREFS_NAME, -1), 0);
    EXPECT_EQ(EventMissionsControllerGameplay::levelStatus, -1);
    EXPECT_EQ(SceneAsked(), "");
    // The wait is real time: it passes whatever holds the time scale.
    engine::Time::SetTimeScale(0);
    StepSeconds(0.15);
    EXPECT_EQ(SceneAsked(), "Map");
    EXPECT_EQ(Sent(steps), (std::vector<std::string>{"Lose_Life", "User_Inventory", "From_Pause_To_Map"}));
    // Leaving sets the scale back to 1, so the map does not start frozen.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    quit->quitButton->onClick.Invoke();
    EXPECT_EQ(Lives(), 4) << "one quit";
}

TEST_F(LossScreensTest, StayResumesPlayOnlyWhenNothingElseHoldsIt) {
    for (const bool armedPowerUp : {false, true}) {
        SCOPED_TRACE(armedPowerUp);
        Load(12);
        // An armed power-up also holds the game still. Closing the popup must then leave the scale
        // at 0 and not start play underneath it.
        FooterBooster::gameplayPausedByPowerUp = armedPowerUp;
        engine::Time::SetTimeScale(0);
        MenuManager::Instance()->OpenPopUpMenu(QuitPopupHelper::MENU_NAME);
        Step(30);
        Quit()->stayButton->onClick.Invoke();
        Step(30);
        EXPECT_FALSE(IsOpen(QuitPopupHelper::MENU_NAME));
        EXPECT_EQ(engine::Time::timeScale(), armedPowerUp ? 0.0f : 1.0f);
        EXPECT_EQ(Lives(), 5);
        // The flag is static, so it is cleared by hand for the next pass and for later tests.
        FooterBooster::gameplayPausedByPowerUp = false;
    }
}

TEST_F(LossScreensTest, ALostLevelCostsOneLifeOnEveryPathAPauseIncluded) {
    // One way of ending a level, with or without pauses. Each costs exactly one life, but
    // lifeLostNumber rises for the two losing screens and not for a quit.
    struct Case {
        const char* path;
        bool pauseInPlay, pauseOnScreen;
        int counted;  // lifeLostNumber
    };
    const Case cases[] = {
        {"failed popup", false, false, 1}, {"failed popup", true, true, 1},
        {"lose screen", false, false, 1},  {"lose screen", true, true, 1},
        {"quit", false, false, 0},         {"quit", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.pauseInPlay ? " with pauses" : ""));
        PlayerPrefs::SetInt(LifeSO::PREFS_NAME_CURR_LIVES, 5);
        MainController* main = Load(7);
        const int lost = AppStateData().lifeLostNumber;
        // A pause that was resumed must not charge a life of its own: the total at the end is 4,
        // not 3.
        if (c.pauseInPlay) {
            world().Pause(true);
            world().Pause(false);
        }
        const std::string path = c.path;
        if (path == "quit") {
            engine::Time::SetTimeScale(0);
            MenuManager::Instance()->OpenPopUpMenu(QuitPopupHelper::MENU_NAME);
            Step(30);
            // One press is enough here, because the streak index is -1 and there is nothing to
            // warn about.
            Quit()->ButtonClicked_Quit();
        } else {
            main->dontShowLevelFailedPopup = path == "lose screen";
            LoseLevel(main);
            // The end arrives again: the goal tracker's report and a second fill.
            main->missionsHandler->OnMissionFailed();
            Failed()->SetupMission(main->missionsHandler->mission(), {});
        }
        // The lives are read once while the pause is held and once after it ends, so a charge or a
        // refund on either side would show.
        if (c.pauseOnScreen) world().Pause(true);
        EXPECT_EQ(Lives(), 4);
        if (c.pauseOnScreen) world().Pause(false);
        EXPECT_EQ(Lives(), 4);
        EXPECT_EQ(AppStateData().lifeLostNumber, lost + c.counted);
        // The way to the map runs out before the next level starts.
        StepSeconds(path == "quit" ? 4 : 0.2);
    }
}

TEST_F(LossScreensTest, TheScreensDrawOffscreen) {
    auto renderer = engine::render::SdlRenderer::CreateOffscreen();
    ASSERT_NE(renderer, nullptr);
    // The pictures go into a folder next to the game binary.
    const auto dir = std::filesystem::path(ORBCHAIN_BINARY).parent_path() / "loss-frames";
    std::filesystem::create_directories(dir);
    auto write = [&](const char* name) {
        // The frame is drawn first, because SavePng stores what was drawn. A failed picture is
        // reported without stopping the remaining ones.
        renderer->DrawFrame();
        EXPECT_TRUE(renderer->SavePng(dir / name));
    };
    MainController* main = Load(7);
    LoseLevel(main);
    StepSeconds(0.5);
    write("level-failed.png");

    main = Load(7);
    main->dontShowLevelFailedPopup = true;
    // Any amount above zero will do; it makes the screen draw its coins and the regain button.
    CurrencyProgressionController::coinsReward = 40;
    LoseLevel(main);
    StepSeconds(0.5);
    write("lose-screen.png");

    Load(35, 35);
    // With a streak at stake the first press shows the warning and keeps the popup open, so the
    // picture shows that form.
    WinStreakConfigSO::Get()->winStreakIndex = 1;
    engine::Time::SetTimeScale(0);
    MenuManager::Instance()->OpenPopUpMenu(QuitPopupHelper::MENU_NAME);
    StepSeconds(0.5);
    Quit()->ButtonClicked_Quit();
    Step(2);
    write("quit-popup.png");
    // The renderer is destroyed when the test returns, so Graphics is detached from it while it
    // still exists.
    engine::render::Graphics::SetBackend(nullptr);
}

}  // namespace
