/*
 * Tests the lives model through play, scene changes, time away and a killed game. A test usually
 * puts a saved count and countdown in the preferences, calls EnterScene() to initialise the model
 * on a new host, then spends lives, steps frames or moves the clock, and ends with LeaveScene().
 * Stepping frames drives a running countdown, while clock.Advance() stands for time away, which
 * the model makes up for at the next Init() or ResumeTimer(). What the model reports is collected
 * in updates, infinity and texts, and its analytics events in a recording sink. Expected times
 * that depend on the clock have a tolerance of a few seconds.
 */
#include "economy/LifeSO.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/NotificationAndroid.h"
#include "core/NotificationManager.h"
#include "core/SaveLoadTimeLimited.h"
#include "data/AppStateData.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefsDatabase.h"
#include "engine/Resources.h"
#include "sdk/Analytics.h"
#include "sdk/NotificationsPlugin.h"
#include "tests/support/TestWorld.h"

using engine::PlayerPrefs;

namespace {

// Empty on purpose: it only gives the connections and the model an owner in the scene that
// LeaveScene() can destroy.
class Host : public engine::Behaviour {};

class LifeSOTest : public TestWorld {
public:
    void SetUp() override {
        TestWorld::SetUp();
        sdk::Analytics::SetCloud(analytics);
        lives = LifeSO::Get();
        ASSERT_NE(lives, nullptr);
        // The arithmetic in the tests rests on these two values. They are set before any Init(),
        // and a test that wants a shorter countdown overrides them before EnterScene().
        lives->config.maxLives = 5;
        lives->config.lifeRefillDuration = 1800;
    }
    // The scene that hosts the lives: a fresh host, the model initialised on it.
    void EnterScene() {
        host = engine::GameObject::Create("Header")->AddComponent<Host>();
        // Only the two event records start afresh with a scene; texts keeps growing, so tests look
        // at its last entry or compare its size.
        updates.clear();
        infinity.clear();
        // Both listeners are connected before Init(), because Init() itself raises events that the
        // tests check.
        lives->OnLivesUpdated.Connect(host, [this](bool full, int n) { updates.push_back({full, n}); });
        lives->OnInfinityLivesUpdated.Connect(host, [this](bool active, bool animate) {
            infinity.push_back({active, animate});
        });
        lives->Init(host, [this](const std::string& t) { texts.push_back(t); });
    }
    // The scene ends: the countdowns are saved and the host goes.
    void LeaveScene() {
        // The model lets go of the host before the host is destroyed; the Step() then lets the
        // destruction take effect.
        lives->UnsubscribeAndStopTimer();
        engine::Destroy(host->gameObject());
        Step();
    }
    // Whole seconds of real time in frames of 1/64 s, which add up exactly.
    void Seconds(int n) {
        // 1/64 is a power of two, so a double holds it without rounding: 192 frames are exactly 3
        // s, and a countdown of 3 s ends on the last of them, not one frame late.
        for (int i = 0; i < n * 64; ++i)
            world().Step(1.0 / 64);
    }
    // Writes the countdown as an earlier session would have left it, stamped with the current
    // clock. Advancing the clock afterwards therefore counts as time away.
    void SaveRefill(int remaining) {
        SaveLoadTimeLimited(LifeSO::PREFS_NAME_TIMER_REFILL_ID, 0).SaveTimer(remaining);
    }
    bool RefillSaved() const {
        return SaveLoadTimeLimited(LifeSO::PREFS_NAME_TIMER_REFILL_ID, 0).CheckIfTimerExists();
    }
    // Answers -1 when no countdown object exists, which a countdown at 0 cannot be mistaken for.
    int Remaining() const { return lives->refillTimer ? lives->refillTimer->GetCurrentTime() : -1; }
    int SavedLives() const { return PlayerPrefs::GetInt(LifeSO::PREFS_NAME_CURR_LIVES, -1); }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics->events) n += e.name == name;
        return n;
    }

    // Shared with the analytics code, which keeps sending to it. The framework builds a new
    // fixture for each test, so the counts start at zero.
    std::shared_ptr<sdk::RecordingSink> analytics = std::make_shared<sdk::RecordingSink>();
    LifeSO* lives = nullptr;
    Host* host = nullptr;
    std::vector<std::pair<bool, int>> updates;
    std::vector<std::pair<bool, bool>> infinity;
    std::vector<std::string> texts;
};

TEST_F(LifeSOTest, TheCatchUpGrantsWhatRanOutAndKeepsTheRemainder) {
    struct Case {
        int lives;
        int remaining;  // of the saved countdown after the time away
        int livesAfter;
        // 0: full, no countdown needed; 1: lives gained but not full, start the next countdown
        // shortened by reduce; 2: the saved countdown is still running.
        int verdict;
        int reduce;
    };
    // A negative remaining is the overrun. It gives one life for the countdown that ran out plus
    // one for each whole 1,800 s, and reduce is the rest: -4000 gives 1 + 2 = 3 lives and 400 s.
    // For INT_MIN the overrun is 2,147,483,648, one more than an int holds, and its rest is 848.
    const std::vector<Case> cases = {
        {2, -4000, 5, 0, 400},   // three gained, clamped to the maximum
        {1, -4000, 4, 1, 400},   // the next countdown starts with 1,400 s
        {3, 100, 3, 2, 0},       // not run out yet
        {3, 0, 4, 1, 0},         // exactly run out: one life, a whole next countdown
        {4, -1799, 5, 0, 1799},  // the last life
        {0, -18000, 5, 0, 0},    // many lengths away
        {0, INT_MIN, 5, 0, 848},  // a far-off stamp neither overflows nor grants more
        {5, -9999, 5, 0, 0},     // full: nothing to catch up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lives << " lives, remaining " << c.remaining);
        PlayerPrefs::SetInt(LifeSO::PREFS_NAME_CURR_LIVES, c.lives);
        lives->currentMaxLives = 5;
        lives->currentLives = c.lives;
        // The cases share one model, so the results of the case before are wiped first.
        lives->shouldActivateTimerOnReturn = 0;
        lives->secondsToReduceTimer = 0;
        lives->CheckForMultipleLivesGained(c.remaining);
        EXPECT_EQ(lives->CurrentLives(), c.livesAfter);
        EXPECT_EQ(SavedLives(), c.livesAfter);
        EXPECT_EQ(lives->shouldActivateTimerOnReturn, c.verdict);
        EXPECT_EQ(lives->secondsToReduceTimer, c.reduce);
    }
}

// The maximum is saved at the first Init() and read from there later, so raising the configured
// value to 7 leaves this player at 5.
TEST_F(LifeSOTest, ANewPlayerStartsFullAndKeepsTheFirstMaximum) {
    EnterScene();
    EXPECT_EQ(PlayerPrefs::GetInt(LifeSO::PREFS_NAME_MAX_LIVES, -1), 5);
    EXPECT_EQ(lives->CurrentLives(), 5);
    EXPECT_TRUE(lives->LivesAtMax());
    // Exactly one update for the whole of Init(), not one for each step inside it.
    EXPECT_EQ(updates, (std::vector<std::pair<bool, int>>{{true, 5}}));
    EXPECT_EQ(infinity, (std::vector<std::pair<bool, bool>>{{false, false}}));
    EXPECT_TRUE(lives->CanRemoveLifeInGameplay);

    lives->Init(host, nullptr);  // a second Init in the scene does nothing
    EXPECT_EQ(updates.size(), 1u);

    LeaveScene();
    lives->config.maxLives = 7;  // a later remote maximum
    EnterScene();
    EXPECT_EQ(lives->CurrentMaxLives(), 5);
    EXPECT_EQ(lives->CurrentLives(), 5);
}

TEST_F(LifeSOTest, SpendingFromFullStartsOneWholeCountdownAndLaterSpendsLeaveIt) {
    EnterScene();
    lives->RemoveLife();
    EXPECT_EQ(SavedLives(), 4);
    // The saved text begins with the seconds left and a '#'; what follows is not compared here.
    EXPECT_EQ(PlayerPrefs::GetString("TL_LifeRefill").substr(0, 5), "1800#") << "saved as it starts";
    EXPECT_EQ(texts.back(), "29:59");
    Seconds(10);
    const int running = Remaining();
    lives->RemoveLife();
    EXPECT_EQ(SavedLives(), 3);
    // No frame is stepped between the two readings, so they must be equal to the second.
    EXPECT_EQ(Remaining(), running) << "not restarted";
    ASSERT_EQ(Count("Lose_Life"), 2);
    // The event carries the count after the spend, 3 and not 4.
    EXPECT_EQ(analytics->events.back().parameters,
              (sdk::EventParameters{{"level", int64_t{1}}, {"number_of_current_lives", int64_t{3}},
                                     {"coins_current", int64_t{0}}}));
    EXPECT_FALSE(lives->CanRemoveLifeInGameplay) << "the level's life is paid";
}

TEST_F(LifeSOTest, TheLastLifeCountsAsOutOfLives) {
    PlayerPrefs::SetInt(LifeSO::PREFS_NAME_CURR_LIVES, 1);
    // Needed for the setup: a count below the maximum with no saved countdown would be filled up
    // by Init(), as the last test shows.
    SaveRefill(600);
    EnterScene();
    lives->RemoveLife();
    EXPECT_EQ(SavedLives(), 0);
    EXPECT_EQ(AppStateData().outOfLives, 1);
    EXPECT_EQ(Count("Out_Of_Lives"), 1);
    lives->RemoveLife();
    EXPECT_EQ(SavedLives(), 0) << "never below 0";
}

TEST_F(LifeSOTest, EachCountdownEndRefillsOneLifeUntilFull) {
    lives->config.lifeRefillDuration = 3;
    EnterScene();
    lives->RemoveLife();
    lives->RemoveLife();
    // Drops the updates from the two spends, which left 3 lives, so that only refills are compared
    // from here on.
    updates.clear();
    Seconds(3);
    EXPECT_EQ(lives->CurrentLives(), 4);
    EXPECT_EQ(updates, (std::vector<std::pair<bool, int>>{{false, 4}}));
    EXPECT_TRUE(RefillSaved()) << "the next countdown is saved, so a kill keeps it";
    Seconds(3);
    EXPECT_EQ(lives->CurrentLives(), 5);
    EXPECT_EQ(updates.back(), (std::pair<bool, int>{true, 5}));
    EXPECT_FALSE(RefillSaved());
    const size_t shown = texts.size();
    Seconds(5);
    EXPECT_EQ(texts.size(), shown) << "nothing ticks at the maximum";
    EXPECT_EQ(lives->CurrentLives(), 5);
}

TEST_F(LifeSOTest, AKilledGameKeepsItsCountdownInsteadOfRefillingFree) {
    EnterScene();
    lives->RemoveLife();
    // Killed: no pause, no scene end, unsaved preferences lost.
    engine::World::Reset();
    engine::PrefsDatabase::Close();
    engine::Resources::UnloadAssets();
    clock.Advance(100);
    lives = LifeSO::Get();
    // The reloaded asset has lost the value from SetUp(), so it is set again before Init(). With
    // 100 s gone, 1,700 of the 1,800 are left.
    lives->config.lifeRefillDuration = 1800;
    EnterScene();
    EXPECT_EQ(lives->CurrentLives(), 4);
    EXPECT_EQ(updates, (std::vector<std::pair<bool, int>>{{false, 4}}));
    EXPECT_NEAR(Remaining(), 1700, 3);
}

TEST_F(LifeSOTest, SceneChangesCatchUpWithTheWallClockForwardAndBack) {
    PlayerPrefs::SetInt(LifeSO::PREFS_NAME_CURR_LIVES, 3);
    SaveRefill(1000);
    EnterScene();
    EXPECT_NEAR(Remaining(), 1000, 3);
    LeaveScene();

    clock.Advance(300);
    EnterScene();
    EXPECT_EQ(lives->CurrentLives(), 3);
    EXPECT_NEAR(Remaining(), 700, 5);
    const int before = Remaining();
    LeaveScene();

    clock.Advance(-5000);  // set back: no time away
    EnterScene();
    EXPECT_EQ(lives->CurrentLives(), 3);
    EXPECT_NEAR(Remaining(), before, 3);
    LeaveScene();

    EnterScene();
    const int left = Remaining();
    LeaveScene();
    // The overrun is 3,660 s: one life for the countdown itself and two for the whole lengths in
    // it. 3 + 3 would be 6 and is held at 5, which also removes the saved countdown.
    clock.Advance(left + 1800 + 1800 + 60);  // three lengths' worth: full
    EnterScene();
    EXPECT_EQ(lives->CurrentLives(), 5);
    EXPECT_EQ(updates, (std::vector<std::pair<bool, int>>{{true, 5}}));
    EXPECT_FALSE(RefillSaved());
}

TEST_F(LifeSOTest, ACountdownOverrunWhileAwayStartsTheNextOneShort) {
    PlayerPrefs::SetInt(LifeSO::PREFS_NAME_CURR_LIVES, 1);
    SaveRefill(100);
    // The saved 100 s are used up and 400 s more have passed: one life, and the next countdown
    // starts at 1,800 - 400 = 1,400.
    clock.Advance(100 + 400);
    EnterScene();
    EXPECT_EQ(lives->CurrentLives(), 2);
    EXPECT_NEAR(Remaining(), 1400, 2);
    EXPECT_EQ(updates, (std::vector<std::pair<bool, int>>{{false, 2}}));
}

// On resume both the catch-up and the countdown's own end could grant the same life. 50 s past the
// end must give one life, 3 to 4, in a single update, with 1,750 s left on the next countdown.
TEST_F(LifeSOTest, TheResumeCatchUpCountsARunOutCountdownOnce) {
    PlayerPrefs::SetInt(LifeSO::PREFS_NAME_CURR_LIVES, 3);
    SaveRefill(1800);
    EnterScene();
    lives->StopAndSaveTimer();
    clock.Advance(Remaining() + 50);
    updates.clear();
    lives->ResumeTimer();
    EXPECT_EQ(lives->CurrentLives(), 4) << "the countdown's own finish adds nothing";
    EXPECT_EQ(updates, (std::vector<std::pair<bool, int>>{{false, 4}}));
    EXPECT_NEAR(Remaining(), 1750, 2);
    EXPECT_FALSE(lives->onResumeCheckActive);

    lives->StopAndSaveTimer();
    clock.Advance(10);
    updates.clear();
    lives->ResumeTimer();
    EXPECT_EQ(lives->CurrentLives(), 4);
    EXPECT_TRUE(updates.empty()) << "no change, no event";
}

TEST_F(LifeSOTest, InfiniteLivesFillTheLivesExtendAndEndWithoutChangingThem) {
    PlayerPrefs::SetInt(LifeSO::PREFS_NAME_CURR_LIVES, 3);
    SaveRefill(900);
    EnterScene();
    infinity.clear();
    lives->GiveReward(30);  // a lives line of 30: half an hour
    EXPECT_TRUE(lives->InfiniteLivesActive());
    EXPECT_EQ(infinity, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_EQ(lives->CurrentLives(), 5);
    // The fill to 5 leaves nothing to refill, so the saved countdown goes with it.
    EXPECT_FALSE(RefillSaved());
    EXPECT_NEAR(lives->infinityTimer->GetCurrentTime(), 1800, 1);

    lives->RemoveLife();  // free while they run
    EXPECT_EQ(lives->CurrentLives(), 5);
    EXPECT_EQ(Count("Lose_Life"), 0);

    Seconds(5);
    lives->GainInfiniteLives(600, false);  // a second grant while running extends it
    // Extending adds to what is left, 1,795 + 600 = 2,395 s, and raises no second event, as the
    // record still holds one entry.
    EXPECT_NEAR(lives->infinityTimer->GetCurrentTime(), 1800 - 5 + 600, 2);
    EXPECT_EQ(infinity.size(), 1u);

    LeaveScene();
    // Longer than the 2,395 s left, so the infinite lives have run out before the next Init().
    clock.Advance(3000);
    EnterScene();
    EXPECT_EQ(infinity, (std::vector<std::pair<bool, bool>>{{false, false}, {false, false}}))
        << "ended at initialisation";
    EXPECT_FALSE(lives->InfiniteLivesActive());
    EXPECT_EQ(lives->CurrentLives(), 5);
    EXPECT_FALSE(SaveLoadTimeLimited(LifeSO::PREFS_NAME_TIMER_INFINITY_ID, 0).CheckIfTimerExists());
}

TEST_F(LifeSOTest, AfterAFillTheNextSpendRefillsOnlyAfterAWholeCountdown) {
    struct Case {
        const char* name;
        // A plain function pointer is enough since the lambdas capture nothing; the fixture is
        // handed in because Seconds() is its method.
        void (*fill)(LifeSO*, LifeSOTest*);
    };
    const std::vector<Case> cases = {
        {"coins without a flight", [](LifeSO* l, LifeSOTest*) { l->AddAmount(l->CurrentMaxLives(), false, 0); }},
        {"infinite lives that end in the scene",
         [](LifeSO* l, LifeSOTest* t) {
             l->GainInfiniteLives(2, false);
             t->Seconds(3);
             // A failed ASSERT only leaves this lambda, and the checks of the case below still
             // run.
             ASSERT_FALSE(l->InfiniteLivesActive());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lives->config.lifeRefillDuration = 20;
        PlayerPrefs::SetInt(LifeSO::PREFS_NAME_CURR_LIVES, 3);
        // The old countdown has 5 s left. If a fill left it running, the spend would be paid back
        // within the 10 s stepped below; a whole new one of 20 s ends only within the 11 s after
        // them.
        SaveRefill(5);
        EnterScene();
        c.fill(lives, this);
        EXPECT_EQ(lives->CurrentLives(), 5);
        EXPECT_FALSE(RefillSaved());
        lives->RemoveLife();
        Seconds(10);
        EXPECT_EQ(lives->CurrentLives(), 4) << "no life back early";
        Seconds(11);
        EXPECT_EQ(lives->CurrentLives(), 5);
        LeaveScene();
    }
}

TEST_F(LifeSOTest, LeavingTheGameSchedulesTheNotificationsByTheLivesMissing) {
    NotificationManager::Instance()->SetNotificationsAllowed(true);
    struct Case {
        int lives;
        int oneLifeDelay;   // -1: not scheduled
        int livesFullDelay;
    };
    // With 100 s left and 3 lives, the next life comes at 100 s and the full count one length
    // later, at 1,900. With 4 lives the next one is also the last, so only the "full" notice is
    // set; at 5 there is none.
    const std::vector<Case> cases = {{3, 100, 1900}, {4, -1, 100}, {5, -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lives);
        // Clears what an earlier case may have scheduled, or a -1 case could find it.
        NotificationManager::Instance()->CancelNotification(lives->notif_oneLife);
        NotificationManager::Instance()->CancelNotification(lives->notif_livesFull);
        PlayerPrefs::SetInt(LifeSO::PREFS_NAME_CURR_LIVES, c.lives);
        if (c.lives < 5) SaveRefill(500);
        EnterScene();
        lives->StopAndSaveTimer();
        // Set by hand once the timer is stopped, so that the delays come out exact instead of a
        // second or two off.
        if (lives->refillTimer) lives->refillTimer->duration = 100;
        lives->CheckAndSetNotifications();
        auto one = sdk::NotificationsPlugin::Find(lives->notif_oneLife->ID);
        auto full = sdk::NotificationsPlugin::Find(lives->notif_livesFull->ID);
        EXPECT_EQ(one ? one->delaySeconds : -1, c.oneLifeDelay);
        EXPECT_EQ(full ? full->delaySeconds : -1, c.livesFullDelay);
        lives->CancelNotifications();
        EXPECT_FALSE(sdk::NotificationsPlugin::Find(lives->notif_livesFull->ID));
        LeaveScene();
    }
}

TEST_F(LifeSOTest, BadSavedCountsAreClampedAndAFillWithoutCountdownIsLogged) {
    PlayerPrefs::SetInt(LifeSO::PREFS_NAME_MAX_LIVES, 0);
    // The two bad values are handled apart: a maximum of 0 is replaced by the configured 5, and a
    // count of 99 is cut to that maximum.
    PlayerPrefs::SetInt(LifeSO::PREFS_NAME_CURR_LIVES, 99);
    EnterScene();
    EXPECT_EQ(lives->CurrentMaxLives(), 5);
    EXPECT_EQ(lives->CurrentLives(), 5);
    EXPECT_TRUE(Logged("unusable"));
    LeaveScene();

    // Without a countdown these lives would have nothing to bring them back, so Init() fills them
    // up and logs it.
    PlayerPrefs::SetInt(LifeSO::PREFS_NAME_CURR_LIVES, 2);  // below the maximum, no countdown
    EnterScene();
    EXPECT_EQ(lives->CurrentLives(), 5);
    EXPECT_TRUE(Logged("without a refill countdown"));
}

}  // namespace
