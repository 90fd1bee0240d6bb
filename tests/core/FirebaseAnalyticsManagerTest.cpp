/*
 * Sends events through the analytics manager and checks what arrives at three recording sinks:
 * cloud, engine service and social. The fixture installs the sinks before it fetches the manager,
 * and each test compares the recorded events by name, parameters and order. The inventory tests
 * first write preferences, saved app state or header variables, because the manager collects that
 * event's values from there and not from its arguments. The last test swaps the recorders for the
 * default sinks and looks for their output on disk.
 */
#include "core/FirebaseAnalyticsManager.h"

#include <gtest/gtest.h>

#include "core/IntVariable.h"
#include "data/AppStateData.h"
#include "engine/EncryptedPrefs.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "level/LevelController.h"
#include "screens/HeaderController.h"
#include "sdk/Social.h"
#include "tests/support/TestWorld.h"

using sdk::AnalyticsEvent;
using sdk::EventParameters;
using sdk::EventValue;

namespace {

class FirebaseAnalyticsManagerTest : public TestWorld {
protected:
    // The testing flag is static and would silence every sink, so it is cleared both here and in
    // TearDown, in case a test has set it.
    void SetUp() override {
        TestWorld::SetUp();
        sdk::Analytics::SetCloud(cloud);
        sdk::Analytics::SetEngineService(engineService);
        sdk::Analytics::SetSocial(social);
        FirebaseAnalyticsManager::disableLogsWhenTesting = false;
        manager = FirebaseAnalyticsManager::Instance();
    }
    void TearDown() override {
        FirebaseAnalyticsManager::disableLogsWhenTesting = false;
        TestWorld::TearDown();
    }
    std::shared_ptr<sdk::RecordingSink> cloud = std::make_shared<sdk::RecordingSink>();
    std::shared_ptr<sdk::RecordingSink> engineService = std::make_shared<sdk::RecordingSink>();
    std::shared_ptr<sdk::RecordingSink> social = std::make_shared<sdk::RecordingSink>();
    FirebaseAnalyticsManager* manager = nullptr;

    // Searches in order and returns the first match. A missing name records a failure and yields
    // an empty value, so the test goes on to its other checks.
    static EventValue Param(const AnalyticsEvent& e, const std::string& name) {
        for (auto& [n, v] : e.parameters)
            if (n == name) return v;
        ADD_FAILURE() << "no parameter " << name;
        return {};
    }
};

TEST_F(FirebaseAnalyticsManagerTest, MultiConvertsForTheCloudAndPassesTheDictionaryToTheOthers) {
    // One value of each kind. For the cloud, the int 12 becomes a 64-bit 12, the float 0.5 a
    // double, the string stays as it is and the empty value becomes -1. The bool, the 64-bit
    // integer and the double are left out, so seven entries shrink to four.
    EventParameters p = {{"count", 12}, {"ratio", 0.5f}, {"name", std::string("map")}, {"none", EventValue{}},
                         {"flag", true}, {"big", std::int64_t{5}}, {"precise", 2.5}};
    manager->LogEventMulti("Level_Started", p);

    ASSERT_EQ(cloud->events.size(), 1u);
    EventParameters expected = {{"count", std::int64_t{12}},
                                {"ratio", 0.5},
                                {"name", std::string("map")},
                                {"none", std::int64_t{-1}}};
    EXPECT_EQ(cloud->events[0], (AnalyticsEvent{"Level_Started", expected}));
    ASSERT_EQ(engineService->events.size(), 1u);
    // The other two sinks receive the dictionary unconverted, with its original types and all
    // seven entries.
    EXPECT_EQ(engineService->events[0], (AnalyticsEvent{"Level_Started", p}));
    ASSERT_EQ(social->events.size(), 1u);
    EXPECT_EQ(social->events[0], (AnalyticsEvent{"Level_Started", p}));
}

TEST_F(FirebaseAnalyticsManagerTest, EachEntryPointSendsItsParameterKind) {
    manager->LogEventNoParams("Tutorial_Done");
    manager->LogEvent("Shop_Opened", "source", "map");
    // Five billion doesn't fit in 32 bits, so the check fails if the amount is narrowed on the
    // way.
    manager->LogEventNumber("Coins_Spent", "amount", 5000000000LL);
    manager->LogEventMultiString("Rated", {{"stars", "5"}, {"where", "map"}});

    ASSERT_EQ(cloud->events.size(), 4u);
    EXPECT_EQ(cloud->events[0], (AnalyticsEvent{"Tutorial_Done", {}}));
    EXPECT_EQ(cloud->events[1], (AnalyticsEvent{"Shop_Opened", {{"source", std::string("map")}}}));
    EXPECT_EQ(cloud->events[2], (AnalyticsEvent{"Coins_Spent", {{"amount", std::int64_t{5000000000LL}}}}));
    EXPECT_EQ(cloud->events[3],
              (AnalyticsEvent{"Rated", {{"stars", std::string("5")}, {"where", std::string("map")}}}));
    // These entry points pass strings and 64-bit numbers, which need no conversion, so the three
    // sinks record identical lists.
    EXPECT_EQ(engineService->events, cloud->events);
    EXPECT_EQ(social->events, cloud->events);
}

TEST_F(FirebaseAnalyticsManagerTest, ASwitchedOffSinkIsSkippedAndTheOthersStillReceive) {
    // Event A skips the engine service and event B reaches nothing else, so each sink ends with
    // exactly one event.
    manager->engineAnalyticsOn = false;
    manager->LogEvent("A", "p", "v");
    manager->engineAnalyticsOn = true;
    manager->firebaseAnalyticsOn = false;
    manager->logFacebookEvents = false;
    manager->LogEventNoParams("B");
    EXPECT_EQ(cloud->events.size(), 1u);
    EXPECT_EQ(social->events.size(), 1u);
    ASSERT_EQ(engineService->events.size(), 1u);
    EXPECT_EQ(engineService->events[0].name, "B");
}

TEST_F(FirebaseAnalyticsManagerTest, WhileTestingEveryEntryPointDropsItsEventWithALine) {
    // The sinks stay installed, so empty lists mean that the manager itself dropped the events.
    // The logged line is the one visible sign of it.
    FirebaseAnalyticsManager::disableLogsWhenTesting = true;
    manager->LogEventMulti("Level_Started", {{"level", 1}});
    manager->LogEventNoParams("A");
    manager->LogEvent("A", "p", "v");
    manager->LogEventNumber("A", "p", 1);
    manager->UserInventoryLogEvent("session_start", false);
    EXPECT_TRUE(cloud->events.empty());
    EXPECT_TRUE(engineService->events.empty());
    EXPECT_TRUE(social->events.empty());
    EXPECT_TRUE(Logged("events are not sent while testing"));
}

TEST_F(FirebaseAnalyticsManagerTest, InventoryFromThePreferencesSendsMinusOneForWhatIsNotSaved) {
    LevelController::SetCurrentLevel(7);
    // Just some of the sources are written. Coins, lives and the bomb booster have no stored value
    // and are expected as -1, which keeps "not saved" apart from a real zero.
    engine::PlayerPrefs::SetInt("TotalStars", 4);
    engine::PlayerPrefs::SetInt("PrePlayBoosterAmount_9", 2);
    // The two booster families use different keys: booster_7_number feeds freeze_current, and
    // PrePlayBoosterAmount_9 feeds protector_current.
    engine::EncryptedPrefs::SetInt("booster_7_number", 3);
    {
        AppStateData s;
        s.appStartNumber = 2;
        s.maxConsecutiveWinNumber = 5;
        // The state has to be saved before the event is logged, since the manager is not given
        // this object.
        s.SaveData();
    }
    manager->UserInventoryLogEvent("session_start", false);

    ASSERT_EQ(cloud->events.size(), 1u);
    const AnalyticsEvent& e = cloud->events[0];
    EXPECT_EQ(e.name, "User_Inventory");
    // The names are gathered in sending order and compared as a list, so a reordered, added or
    // dropped parameter fails here even if its value is right.
    std::vector<std::string> names;
    for (auto& [n, v] : e.parameters) names.push_back(n);
    EXPECT_EQ(names, (std::vector<std::string>{"level", "coins_current", "lives_current", "bomb_current",
                                               "freeze_current", "color_bomb_current", "precise_shot_current",
                                               "spinner_current", "protector_current", "stars_current",
                                               "app_start_number", "app_version", "source_location",
                                               "consecutive_win_max", "consecutive_lose_max"}));
    EXPECT_EQ(Param(e, "level"), EventValue{std::int64_t{7}});
    EXPECT_EQ(Param(e, "coins_current"), EventValue{std::int64_t{-1}});
    EXPECT_EQ(Param(e, "lives_current"), EventValue{std::int64_t{-1}});
    EXPECT_EQ(Param(e, "freeze_current"), EventValue{std::int64_t{3}});
    EXPECT_EQ(Param(e, "bomb_current"), EventValue{std::int64_t{-1}});
    EXPECT_EQ(Param(e, "protector_current"), EventValue{std::int64_t{2}});
    EXPECT_EQ(Param(e, "stars_current"), EventValue{std::int64_t{4}});
    EXPECT_EQ(Param(e, "app_start_number"), EventValue{std::int64_t{2}});
    EXPECT_EQ(Param(e, "source_location"), EventValue{std::string("session_start")});
    EXPECT_EQ(Param(e, "consecutive_win_max"), EventValue{std::int64_t{5}});
    // Puts the current level back to 1, so the 7 set above doesn't carry over.
    LevelController::SetCurrentLevel(1);
}

TEST_F(FirebaseAnalyticsManagerTest, InventoryFromTheHeaderReadsItsCoinsAndStars) {
    // The header keeps pointers to these locals, so they must stay alive until the event has been
    // logged.
    IntVariable coins, stars;
    coins.SetValue(250);
    stars.SetValue(9);
    // A decoy: the preferences say 1 coin and the header says 250. Seeing 250 in the event shows
    // that the true argument selects the header as the source.
    engine::PlayerPrefs::SetInt("TotalCoins", 1);
    auto* header = engine::GameObject::Create("Header")->AddComponent<HeaderController>();
    header->coinsSO = &coins;
    header->starsSO = &stars;
    manager->UserInventoryLogEvent("level_started", true);
    ASSERT_EQ(cloud->events.size(), 1u);
    EXPECT_EQ(Param(cloud->events[0], "coins_current"), EventValue{std::int64_t{250}});
    EXPECT_EQ(Param(cloud->events[0], "stars_current"), EventValue{std::int64_t{9}});
}

TEST_F(FirebaseAnalyticsManagerTest, TheDefaultSinksLeaveTheEventsInTheSaveFolder) {
    // Reset removes the recorders and brings back the default sinks, which write to the save
    // folder. The empty value in the event makes sure that they can write one as well.
    sdk::Analytics::Reset();
    manager->LogEventMulti("Level_Completed", {{"level", 2}, {"gone", EventValue{}}});
    for (const char* file : {sdk::Analytics::CLOUD_FILE, sdk::Analytics::ENGINE_FILE, sdk::Analytics::SOCIAL_FILE})
        EXPECT_TRUE(std::filesystem::exists(saveDir() / file)) << file;
}

}  // namespace
