// The streak widget as the three screens drive it: unlocking on the level-start
// popup, raising on the win screen, emptying on the level-failed popup.
#include "progression/WinStreakProgressHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/LevelController.h"
#include "progression/WinStreakConfigSO.h"
#include "scenes/Scenes.h"
#include "scenes/TutorialObjects.h"
#include "scenes/UiParts.h"
#include "scenes/WinStreakTemplates.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"
#include "screens/SceneInput.h"
#include "screens/TutorialController.h"
#include "sdk/Analytics.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::PlayerPrefs;
using S = WinStreakConfigSO;

// Builds one widget at a time under a bare screen object and steps time to see which animation
// state, saved index, sound and analytics event each moment brings. The helpers read the widget
// built last, so Widget must be called before Crates, Fill or Counter.
class WinStreakProgressHelperTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        scenes::RegisterAll();
        // Analytics go to a recording sink that the fixture also holds, so tests can read and
        // clear the events.
        sdk::Analytics::SetEngineService(analytics);
        // Created under the name SceneInput uses, since the tests watch input being switched off
        // and on.
        engine::GameObject::Create(SceneInput::EVENT_SYSTEM)->AddComponent<engine::EventSystem>();
        screen = engine::GameObject::Create("Screen");
        SoundManager::ClearRequests();
    }
    // The player's progress as the screens find it.
    static void Progress(int unlockedLevel, int savedIndex) {
        // Unlocked and current level are set alike, so the level expected in an event is the same
        // number. This has to happen before Widget, because the widget looks at the progress when
        // it is built.
        LevelController::SetUnlockLevel(unlockedLevel);
        LevelController::SetCurrentLevel(unlockedLevel);
        if (savedIndex == -1)
            PlayerPrefs::DeleteKey(S::INDEX_PREFS_NAME);
        else
            PlayerPrefs::SetInt(S::INDEX_PREFS_NAME, savedIndex);
    }
    WinStreakProgressHelper* Widget(scenes::WinStreakWidgetOptions options = {}) {
        // The screen is the parent, so deactivating it closes the widget too.
        widget = scenes::BuildWinStreakWidget(screen->transform(), options);
        return widget;
    }
    // The default of -1 makes a missing key read as never unlocked.
    static int Saved() { return PlayerPrefs::GetInt(S::INDEX_PREFS_NAME, -1); }
    std::string Crates() const { return widget->cratesAnimator->currentState(); }
    std::string Fill() const { return widget->progressBarAnimator->currentState(); }
    std::string Counter() const { return widget->transform()->Find("Content/Counter")->GetComponent<engine::Text>()->text; }
    // Events with other names are dropped, so a test can compare the whole list and so catch extra
    // or repeated streak events.
    std::vector<sdk::AnalyticsEvent> Streak() const {
        std::vector<sdk::AnalyticsEvent> out;
        for (const auto& e : analytics->events)
            if (e.name.starts_with("Streak_")) out.push_back(e);
        return out;
    }
    // This form has no streak_level parameter at all, which differs from sending 0; the events for
    // emptying and for a full streak use it.
    static sdk::AnalyticsEvent Event(std::string name, int level) { return {std::move(name), {{"level", level}}}; }
    static sdk::AnalyticsEvent Event(std::string name, int level, int streak) {
        return {std::move(name), {{"level", level}, {"streak_level", streak}}};
    }
    static int Played(Sounds sound) {
        int n = 0;
        // Each comparison adds 0 or 1. Requests other than Play for the same sound are not
        // counted.
        for (const auto& r : SoundManager::Requests()) n += r.call == SoundManager::Call::Play && r.sound == sound;
        return n;
    }

    std::shared_ptr<sdk::RecordingSink> analytics = std::make_shared<sdk::RecordingSink>();
    engine::GameObject* screen = nullptr;
    WinStreakProgressHelper* widget = nullptr;
};

// The cover is shown below level 30 and also while the streak still waits to be unlocked, with no
// saved index at 30 or 31. A saved index of 2 at level 30 already shows crate 2 without the cover.
// With dontShowLockedState, a locked widget hides both its cover and its content.
TEST_F(WinStreakProgressHelperTest, TheWidgetShowsTheLockOrTheCratesByStatus) {
    struct Case {
        int unlocked, saved;
        bool dontShowLocked, coverShown, contentShown;
        const char* crates;
    } cases[] = {
        {12, -1, false, true, true, ""},
        {12, -1, true, false, false, ""},
        {30, -1, false, true, true, "Crate_0-Idle"},
        {30, 2, false, false, true, "Crate_2-Idle"},
        {31, -1, false, true, true, "Crate_0-Idle"},
        {55, 3, false, false, true, "Crate_3-Idle"},
    };
    for (const Case& c : cases) {
        Progress(c.unlocked, c.saved);
        Widget({.dontShowLockedState = c.dontShowLocked});
        Step();
        const std::string at = "unlocked " + std::to_string(c.unlocked) + ", saved " + std::to_string(c.saved);
        EXPECT_EQ(widget->lockedHolder->activeSelf(), c.coverShown) << at;
        EXPECT_EQ(widget->transform()->GetChild(0)->gameObject()->activeSelf(), c.contentShown) << at;
        if (c.coverShown) {
            EXPECT_EQ(widget->unlocksAtText->text, "Unlocks at Level 30") << at;
        }
        // An empty crates entry marks a locked case, where the animation and the info button are
        // not checked.
        if (*c.crates) {
            EXPECT_EQ(Crates(), c.crates) << at;
            EXPECT_FALSE(widget->infoButton->gameObject()->activeSelf()) << at;
        }
        // Each case gets a fresh widget, and the step lets the old one go before the next is
        // built.
        engine::Destroy(widget->gameObject());
        Step();
    }
    EXPECT_TRUE(Streak().empty()) << "only a widget that logs the level start reports anything";
}

TEST_F(WinStreakProgressHelperTest, TheLevelStartPopupsWidgetLogsTheLevelStartUnlessLocked) {
    for (auto [unlocked, saved, logged] : {std::tuple{12, -1, false}, {30, -1, true}, {40, 2, true}}) {
        analytics->events.clear();
        Progress(unlocked, saved);
        // Building the widget is enough to log the event; no update call or step is needed. The
        // streak sent is the saved index as it stands, so a streak waiting to be unlocked at level
        // 30 reports -1. The info button appears even on the locked widget.
        Widget({.showInfoButton = true, .logLevelStartEvent = true});
        EXPECT_EQ(Streak(), logged ? std::vector{Event("Streak_On_Level_Start", unlocked, saved)}
                                   : std::vector<sdk::AnalyticsEvent>{})
            << "unlocked " << unlocked;
        EXPECT_TRUE(widget->infoButton->gameObject()->activeSelf()) << "unlocked " << unlocked;
        engine::Destroy(widget->gameObject());
        Step();
    }
}

// The sequence has two steps, unlocking at about 0.8 s and raising to crate 1 at about 1.6 s. Each
// is bracketed by a check just before and just after: 0.75 and 0.85 s, then 1.55 and 1.65 s. Level
// 47 takes the same path as level 30 because its index was never saved.
TEST_F(WinStreakProgressHelperTest, UnlockingHoldsInputAndReachesTheFirstCrateWithin1_6s) {
    for (int unlocked : {30, 47}) {
        SCOPED_TRACE(unlocked);
        analytics->events.clear();
        SoundManager::ClearRequests();
        Progress(unlocked, -1);
        // The index goes from -1 to 0 in the store before any time passes, while the lock is still
        // on screen. Input stays off until the raise.
        Widget({.showInfoButton = true})->UpdateCrateState(true);
        EXPECT_FALSE(SceneInput::IsEnabled());
        EXPECT_EQ(Saved(), 0) << "-1 to 0 at once";
        StepSeconds(0.75);
        EXPECT_TRUE(widget->lockedHolder->activeSelf());
        EXPECT_EQ(Played(Sounds::WIN_STREAK_UNLOCK), 0);
        StepSeconds(0.1);
        EXPECT_EQ(Crates(), "Crate_0-Idle");
        EXPECT_EQ(widget->lockedHolder->transform()->GetChild(0)->GetComponent<engine::Animator>()->currentState(),
                  "Unlocking");
        EXPECT_EQ(Played(Sounds::WIN_STREAK_UNLOCK), 1);
        // The status changes with the unlock step, although the first crate is not filled yet and
        // the saved index is still 0.
        EXPECT_EQ(widget->winStreakStatus, S::UNLOCKED);
        EXPECT_FALSE(SceneInput::IsEnabled());
        StepSeconds(0.7);
        EXPECT_EQ(Saved(), 0);
        StepSeconds(0.1);
        EXPECT_EQ(Saved(), 1);
        EXPECT_TRUE(SceneInput::IsEnabled());
        EXPECT_FALSE(widget->lockedHolder->activeSelf());
        EXPECT_EQ(Crates(), "Crate_0-1");
        EXPECT_EQ(Fill(), "Fill_0-1");
        EXPECT_EQ(Played(Sounds::WIN_STREAK_INCREASE), 1);
        EXPECT_EQ(Streak(), std::vector{Event("Streak_Increase", unlocked, 1)});
        // The transition Crate_0-1 needs time to settle into Crate_1-Idle; the store was already
        // at 1 when it began.
        StepSeconds(0.7);
        EXPECT_EQ(Counter(), "1/3");
        EXPECT_EQ(Crates(), "Crate_1-Idle");
        engine::Destroy(widget->gameObject());
        Step();
    }
}

// Closing the popup has to finish the work of the steps that have not run, or the player would be
// left with index 0 and input switched off.
TEST_F(WinStreakProgressHelperTest, AnUnlockingCutShortStillStartsTheStreakAndGivesInputBack) {
    // 0.3 s falls before the unlock step, and 1.2 s between the unlock and the raise. Both must
    // end at index 1 with a single event.
    for (float closedAt : {0.3f, 1.2f}) {
        SCOPED_TRACE(closedAt);
        analytics->events.clear();
        Progress(31, -1);
        Widget()->UpdateCrateState(true);
        StepSeconds(closedAt);
        ASSERT_FALSE(SceneInput::IsEnabled());
        // Deactivating the parent stops the widget's timed steps, so the results are checked at
        // once, without a step in between.
        screen->SetActive(false);  // the popup closes under it
        EXPECT_TRUE(SceneInput::IsEnabled());
        EXPECT_EQ(Saved(), 1);
        EXPECT_EQ(Streak(), std::vector{Event("Streak_Increase", 31, 1)});
        screen->SetActive(true);
        // Longer than the whole 1.6 s sequence, so a step that resumed after reactivation would
        // show up as a second raise to 2.
        StepSeconds(2);
        EXPECT_EQ(Saved(), 1) << "the steps that died do not come back";
        EXPECT_TRUE(SceneInput::IsEnabled());
        engine::Destroy(widget->gameObject());
        Step();
    }
}

// The saved index links the wins: each round builds a new widget that starts from what the last
// one stored. A fourth win leaves 3 in place, plays no transition and logs Streak_Increase_Full
// without a streak level.
TEST_F(WinStreakProgressHelperTest, WinsFillTheCratesToThreeAndAFourthKeepsThree) {
    Progress(40, 0);
    const int level = 40;
    struct Win {
        int saved;
        const char* crates;
        sdk::AnalyticsEvent event;
    } wins[] = {
        {1, "Crate_0-1", Event("Streak_Increase", level, 1)},
        {2, "Crate_1-2", Event("Streak_Increase", level, 2)},
        {3, "Crate_2-3", Event("Streak_Increase", level, 3)},
        {3, "Crate_3-Idle", Event("Streak_Increase_Full", level)},
    };
    for (const Win& w : wins) {
        SCOPED_TRACE(w.saved);
        analytics->events.clear();
        const int before = Saved();
        Widget()->HandleWinStreak();
        // The raise falls between 0.85 and 0.95 s. Until then the widget must show the old index,
        // so a win from 1 still reads Crate_1-Idle.
        StepSeconds(0.85);
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(Crates(), "Crate_" + std::to_string(before) + "-Idle");
        StepSeconds(0.1);
        EXPECT_EQ(Saved(), w.saved);
        EXPECT_EQ(Crates(), w.crates);
        EXPECT_EQ(Streak(), std::vector{w.event});
        // 0.85 + 0.1 + 1.65 = 2.6 s, the last moment before the departure, which has begun by 2.7
        // s.
        StepSeconds(1.65);
        EXPECT_NE(widget->winStreakAnimator->currentState(), "Departing");
        StepSeconds(0.1);
        EXPECT_EQ(widget->winStreakAnimator->currentState(), "Departing");
        EXPECT_EQ(Counter(), std::to_string(w.saved) + "/3");
        engine::Destroy(widget->gameObject());
        Step();
    }
}

// HandleLoseScreen returns true when it takes charge, and then calls the given function once after
// the departure. An index of 0 has nothing to empty: it plays no sound or losing animation, logs
// Streak_Lose_Empty and hands on a second sooner.
TEST_F(WinStreakProgressHelperTest, ALossEmptiesTheCratesAndHandsOnAfterTheDeparture) {
    struct Case {
        int saved;
        const char* crates;
        const char* event;
        double finishedAt;
    } cases[] = {
        {2, "CrateLosing_2-0", "Streak_Empty", 3.0},
        {3, "CrateLosing_3-0", "Streak_Empty", 3.0},
        {0, "Crate_0-Idle", "Streak_Lose_Empty", 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        analytics->events.clear();
        SoundManager::ClearRequests();
        Progress(52, c.saved);
        int finished = 0;
        ASSERT_TRUE(Widget()->HandleLoseScreen([&] { ++finished; }));
        // The old index is still stored at 0.8 s and is 0 by 0.9 s.
        StepSeconds(0.8);
        EXPECT_EQ(Saved(), c.saved);
        StepSeconds(0.1);
        EXPECT_EQ(Saved(), 0);
        EXPECT_EQ(Crates(), c.crates);
        EXPECT_EQ(Played(Sounds::WIN_STREAK_EMPTY), c.saved > 0 ? 1 : 0);
        EXPECT_EQ(Streak(), std::vector{Event(c.event, 52)});
        // 0.9 s have passed, so this stops 0.05 s short of the hand-off: for 3.0 it steps 2.05 s
        // to reach 2.95. The next 0.1 s crosses it.
        StepSeconds(c.finishedAt - 0.9 - 0.05);
        EXPECT_EQ(finished, 0);
        StepSeconds(0.1);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(widget->winStreakAnimator->currentState(), "Departing");
        EXPECT_EQ(Counter(), "0/3");
        engine::Destroy(widget->gameObject());
        Step();
    }
}

TEST_F(WinStreakProgressHelperTest, ALockedWidgetIgnoresWinsAndLosses) {
    Progress(29, -1);
    bool finished = false;
    // False tells the caller that the widget will not call back, so the caller has to go on by
    // itself. The 4 s below outlast the longest hand-off of 3 s.
    EXPECT_FALSE(Widget()->HandleLoseScreen([&] { finished = true; }));
    widget->HandleWinStreak();
    StepSeconds(4);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(PlayerPrefs::HasKey(S::INDEX_PREFS_NAME));
    EXPECT_TRUE(Streak().empty());
}

TEST_F(WinStreakProgressHelperTest, TheFirstWinOfLevel29UnlocksTheStreakOnLevel30sPopup) {
    Progress(29, -1);
    // The streak is locked at the moment of the call, so nothing is scheduled. Unlocking level 30
    // right after must not let this win count, which is why no key may exist 3 s later.
    Widget()->HandleWinStreak();  // the win screen opens before the level is unlocked
    LevelController::SetUnlockLevel(30);
    StepSeconds(3);
    EXPECT_FALSE(PlayerPrefs::HasKey(S::INDEX_PREFS_NAME));
    engine::Destroy(widget->gameObject());
    Step();

    LevelController::SetCurrentLevel(30);
    Widget({.showInfoButton = true})->UpdateCrateState(true);
    // Just past the raise at about 1.6 s, so the popup has taken the index from none through 0 to
    // 1.
    StepSeconds(1.65);
    EXPECT_EQ(Saved(), 1);
    EXPECT_EQ(Streak(), std::vector{Event("Streak_Increase", 30, 1)});
    EXPECT_EQ(S::Get()->PowersOfCrate(Saved()).size(), 1u) << "level 30 starts with crate 1";
}

// A win and a loss both store 0 here in place of the missing index. The win raises nothing and
// logs nothing, while the loss still logs Streak_Lose_Empty as it would for a saved 0.
TEST_F(WinStreakProgressHelperTest, AnEndOfLevelScreenMeetingANeverUnlockedStreakOpensItAtZero) {
    // At the unlock level with no saved index, when the level-start popup never ran.
    Progress(30, -1);
    Widget()->HandleWinStreak();
    StepSeconds(1);
    EXPECT_EQ(Saved(), 0);
    EXPECT_EQ(Crates(), "Crate_0-Idle");
    EXPECT_TRUE(Streak().empty()) << "nothing was raised";
    engine::Destroy(widget->gameObject());
    Step();

    Progress(30, -1);
    // The callback is empty, and the 1 s stepped here ends before the hand-off, which comes at
    // about 2 s for an empty streak.
    Widget()->HandleLoseScreen({});
    StepSeconds(1);
    EXPECT_EQ(Saved(), 0);
    EXPECT_EQ(Crates(), "Crate_0-Idle");
    EXPECT_EQ(Streak(), std::vector{Event("Streak_Lose_Empty", 30)});
}

// On the map, the widget's info button opens the info popup with the current crate marked.
class WinStreakInfoPopupTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        scenes::RegisterAll();
        TutorialController::SaveTutorialCheckpoints(scenes::FIRST_TUTORIAL_PHASE);
    }
    // Clicks at the object's position through the simulated input, so the button must really be
    // reachable there. The frames after it let the click be handled.
    void Click(engine::Transform* t) {
        engine::Input::SimulateClick({t->position().x, t->position().y});
        Step(2);
    }
    Menu* Popup() { return MenuManager::Instance()->GetMenu(WinStreakProgressHelper::INFO_POPUP); }
    // Entry 0 stands for crate 1, so index 2 gives {false, true, false}. The popup must exist
    // before this is called.
    std::vector<bool> Marked() {
        std::vector<bool> out;
        for (int crate = 1; crate <= 3; ++crate)
            out.push_back(Popup()->transform()->Find("Content/Crate" + std::to_string(crate) + "/Selected")->gameObject()->activeSelf());
        return out;
    }
};

TEST_F(WinStreakInfoPopupTest, TheInfoButtonOpensThePopupWithTheCurrentCrateMarked) {
    LevelController::SetUnlockLevel(44);
    PlayerPrefs::SetInt(S::INDEX_PREFS_NAME, 2);
    ASSERT_TRUE(world().LoadSceneNow("Map"));
    StepSeconds(0.5);
    engine::GameObject* canvas = scenes::ScreenCanvas("StreakCanvas", 500);
    WinStreakProgressHelper* widget = scenes::BuildWinStreakWidget(canvas->transform(), {.showInfoButton = true});
    StepSeconds(0.5);

    Click(widget->infoButton->transform());
    StepSeconds(0.5);
    ASSERT_TRUE(Popup()->IsOpen());
    EXPECT_EQ(Marked(), (std::vector<bool>{false, true, false}));
    Click(Popup()->transform()->Find("Content/ButtonClose"));
    StepSeconds(0.5);
    EXPECT_FALSE(Popup()->IsOpen());

    // The index is changed in memory while the store still holds 2. No mark appears, so the popup
    // goes by the config's current index and not by the saved one.
    S::Get()->winStreakIndex = 0;
    MenuManager::Instance()->OpenPopUpMenu(WinStreakProgressHelper::INFO_POPUP);
    StepSeconds(0.5);
    EXPECT_EQ(Marked(), (std::vector<bool>{false, false, false})) << "no crate full, none marked";
}

}  // namespace
