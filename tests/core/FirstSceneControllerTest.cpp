/*
 * Runs the start scene frame by frame and checks what a player would meet there: the loading
 * percentage, the bundle of the active area, the popup after a failed download and the scene that
 * opens at the end. Saved state is written to PlayerPrefs first, then Enter loads the scene and
 * RunUntilSceneChange steps it while collecting the label texts. Scene loads are recorded by a
 * handler with their name and engine time. Since waiting stops at the first recorded load, the
 * list has to be emptied before each new wait.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/FirstSceneController.h"
#include "core/FirebaseAnalyticsManager.h"
#include "data/AppStateData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlatformMessages.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "level/LevelController.h"
#include "progression/AssetBundleManager.h"
#include "progression/Areas.h"
#include "scenes/Scenes.h"
#include "screens/TutorialPhaseListSO.h"
#include "sdk/Analytics.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

class FirstSceneControllerTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        FirstSceneController::ResetRunState();
        // Events go to a recording sink, where a test can read them back in the order they were
        // sent.
        sdk::Analytics::SetEngineService(events);
        LevelController::SetUnlockLevel(1);
        LevelController::SetCurrentLevel(1);
        scenes::RegisterAll();
        world().sceneLoaded.Connect([this](engine::Scene s) {
            loaded.push_back(s.name);
            loadedAt.push_back(engine::Time::time());
        });
    }
    void TearDown() override {
        // Silencing the log is one effect of ToggleDebugMode("true"). It reaches beyond one test,
        // as do the run state and the analytics flag, so they are put back here.
        engine::Log::SetEnabled(true);
        FirstSceneController::ResetRunState();
        FirebaseAnalyticsManager::disableLogsWhenTesting = false;
        TestWorld::TearDown();
        sdk::Analytics::Reset();
    }
    void Enter() {
        world().LoadSceneNow(scenes::START_SCENE);
        // The load of the start scene is recorded too. Left in the list, it would end the next
        // RunUntilSceneChange before its first frame.
        loaded.clear();
        loadedAt.clear();
    }
    // Looks the controller up anew on each call, because a reload of the start scene replaces the
    // object and an older pointer would no longer be valid. Gives null when the scene has none.
    FirstSceneController* Controller() const {
        GameObject* go = GameObject::Find(FirstSceneController::OBJECT_NAME);
        return go ? go->GetComponent<FirstSceneController>() : nullptr;
    }
    // Runs frames, keeping every percentage the label shows, until a scene loads.
    void RunUntilSceneChange(double seconds) {
        for (double t = 0; t < seconds && loaded.empty(); t += FRAME) {
            // The label is read before the step, so the text shown ahead of the first frame is
            // kept as well. A text that stays for several frames is recorded several times.
            if (FirstSceneController* c = Controller(); c && c->loadingText) shown.push_back(c->loadingText->text);
            Step();
        }
    }
    void CacheBundle(int area, int version, const std::string& body) {
        // The area number is padded to two digits, so area 3 is looked up as "03". Writing the
        // same area and version again replaces the earlier file.
        auto path = AssetBundleManager::Instance()->CachedBundlePath(fmt::format("{:02d}", area),
                                                                     static_cast<unsigned>(version));
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << body;
    }
    // The value of an event's parameter as text, or "(none)".
    static std::string Param(const sdk::AnalyticsEvent& e, const std::string& name) {
        for (auto& [n, v] : e.parameters)
            if (n == name)
                return std::visit(
                    [](const auto& x) -> std::string {
                        using T = std::decay_t<decltype(x)>;
                        if constexpr (std::is_same_v<T, std::monostate>) return "null";
                        else if constexpr (std::is_same_v<T, std::string>) return x;
                        else return fmt::format("{}", x);
                    },
                    v);
        return "(none)";
    }
    std::shared_ptr<sdk::RecordingSink> events = std::make_shared<sdk::RecordingSink>();
    std::vector<std::string> loaded;
    std::vector<float> loadedAt;
    std::vector<std::string> shown;
};

TEST_F(FirstSceneControllerTest, AFirstInstallCountsTheStartFillsTheBarInThreeSegmentsAndOpensTheFirstLevel) {
    Enter();
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalStars", -1), 0) << "unlocked level 1 minus one";
    // Sent by object name and method name, as the platform does it. The answer "true" switches the
    // development mode off, which otherwise holds back the analytics events checked below.
    engine::PlatformMessages::Send(FirstSceneController::OBJECT_NAME, "ToggleDebugMode", "true");
    RunUntilSceneChange(4.0);
    ASSERT_EQ(loaded, std::vector<std::string>{"Main"});
    EXPECT_EQ(AppStateData().appStartNumber, 1);

    // Each segment shows its start first; 47 is first shown by the second one.
    auto first = [&](const std::string& t) { return std::find(shown.begin(), shown.end(), t) - shown.begin(); };
    ASSERT_LT(first("47%"), static_cast<long>(shown.size()));
    // std::stoi stops at the percent sign, so "46%" reads as 46.
    EXPECT_LT(std::stoi(shown[first("47%") - 1]), 47) << "the first segment never reaches 47";
    for (const char* t : {"0%", "47%", "85%", "100%"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), t), shown.end()) << t;
    // Equal neighbours pass, which is needed because a text can stay for more than one frame.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a) < std::stoi(b);
    })) << "the percentage only grows";
    // 0.05 s, then 1.3 s of segments and 0.7 s of pauses, then the 0.25 s fade out;
    // each of the seven waits ends on a frame.
    EXPECT_NEAR(loadedAt.front(), 0.05 + 1.3 + 0.7 + 0.25, 7 * FRAME);

    EXPECT_EQ(LevelController::GetCurrentLevel(), 1);
    std::vector<sdk::AnalyticsEvent> sent;
    // Other events may be recorded in between; these two are picked out and must come in this
    // order.
    for (auto& e : events->events)
        if (e.name == "User_Inventory" || e.name == "Initial_Session_State") sent.push_back(e);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "User_Inventory");
    EXPECT_EQ(Param(sent[0], "source_location"), "session_start");
    // Nothing stored any coins here, and the two events report that differently, -1 against 0.
    // Both fallbacks are fixed by this test.
    EXPECT_EQ(Param(sent[0], "coins_current"), "-1") << "from the stores: -1 when absent";
    EXPECT_EQ(sent[1].name, "Initial_Session_State");
    EXPECT_EQ(Param(sent[1], "coins_current"), "0") << "0 when absent";
}

TEST_F(FirstSceneControllerTest, APlayerPastTheFirstTutorialPhaseOpensTheMap) {
    // The saved checkpoints are joined by '#'. With these two present the map opens, where a first
    // install goes to the level.
    PlayerPrefs::SetString(TutorialPhaseListSO::TUTORIAL_CHECKPOINTS, "Tut_TapToSwitchBalls#Tut_Level1");
    PlayerPrefs::SetInt("TotalStars", 7);
    PlayerPrefs::SetInt("TotalCoins", 250);
    Enter();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalStars"), 7) << "an existing total stays";
    RunUntilSceneChange(4.0);
    EXPECT_EQ(loaded, std::vector<std::string>{"Map"});
}

TEST_F(FirstSceneControllerTest, TheActiveAreaComesFromTheSavedBuildState) {
    struct Case {
        const char* saved;  // nullptr: no key
        int active;
    };
    // Entries are separated by '#', and each has an area number, a '$' and a state, with optional
    // data after '@'. The area with state 1, or the word "Active", is the result. An entry with a
    // bad number or state is passed over, so "x$1#5$1" gives 5 and "3$z#4$1@" gives 4. "2$1$1" has
    // a field too many and does not count. With no active area left, the result is 1.
    for (const Case& c : {Case{nullptr, 1}, Case{"", 1}, Case{"1$2@a!b#2$2@#3$1@x!y#4$0", 3},
                          Case{"1$2#2$Active", 2}, Case{"1$0#2$0", 1}, Case{"x$1#5$1", 5}, Case{"3$z#4$1@", 4},
                          Case{"2$1$1#garbage", 1}}) {
        if (c.saved)
            PlayerPrefs::SetString("BuildSystem", c.saved);
        else
            PlayerPrefs::DeleteKey("BuildSystem");
        EXPECT_EQ(FirstSceneController::GetActiveAreaFromPrefs(), c.active) << (c.saved ? c.saved : "(none)");
    }
}

TEST_F(FirstSceneControllerTest, AnAreaInTheBundleCacheIsLoadedBeforeThePercentageStarts) {
    PlayerPrefs::SetString("BuildSystem", "1$2@#2$2@#3$1@");
    Enter();
    // Area 3 is the active one in the saved state, and its bundle is placed in the cache before
    // the first stepped frame, so no download is needed.
    CacheBundle(3, 1, R"({"assets": {"Area03": {"areaID": 3, "areaName": "Orchard"}}})");
    RunUntilSceneChange(4.0);
    ASSERT_EQ(loaded, std::vector<std::string>{"Main"});
    auto* areas = engine::Resources::Load<Areas>(Areas::ASSET_PATH);
    ASSERT_EQ(areas->loadedAreas.size(), 1u);
    EXPECT_EQ(areas->loadedAreas[0]->areaID, 3);
}

// Goes through three visits to the start scene: no bundle, a bundle with the wrong area, and a
// good one. The first two stop at the popup and wait for the player; the third reaches the level.
// The start counter still reads 1 at the end.
TEST_F(FirstSceneControllerTest, AFailedDownloadShowsThePopupAndARetryCountsNoSecondStart) {
    PlayerPrefs::SetString("BuildSystem", "1$2#3$1");
    Enter();
    StepSeconds(1.0);
    EXPECT_TRUE(Logged(FirstSceneController::AREA_DOWNLOAD_ERROR));
    GameObject* popup = Controller()->noInternetPopUp.get();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(Controller()->loadingText->text, "0%") << "the percentage never starts";
    StepSeconds(3.0);
    EXPECT_TRUE(loaded.empty()) << "no automatic retry";

    // A bundle of a wrong area is refused as a failed download would be.
    CacheBundle(3, 1, R"({"assets": {"Area03": {"areaID": 4}}})");
    Controller()->ReloadSplashScene();
    StepSeconds(1.0);
    ASSERT_EQ(loaded, std::vector<std::string>{scenes::START_SCENE});
    EXPECT_TRUE(Controller()->noInternetPopUp->activeSelf());
    EXPECT_TRUE(Logged("carries area 4, not 03"));

    CacheBundle(3, 1, R"({"assets": {"Area03": {"areaID": 3}}})");
    Controller()->ReloadSplashScene();
    // Clearing after the call still leaves the start scene to be recorded, because the reload
    // takes effect in a later frame. The first wait below therefore ends at the start scene and
    // the second at the level.
    loaded.clear();
    RunUntilSceneChange(5.0);
    EXPECT_EQ(loaded, std::vector<std::string>{scenes::START_SCENE});
    loaded.clear();
    RunUntilSceneChange(5.0);
    EXPECT_EQ(loaded, std::vector<std::string>{"Main"});
    EXPECT_EQ(AppStateData().appStartNumber, 1) << "retries are not app starts";
}

// An unknown area is logged and the start goes on without a bundle, unlike a failed download of a
// known area, which holds the player at the popup.
TEST_F(FirstSceneControllerTest, AnActiveAreaBeyondTheKnownListStartsWithoutItsBundle) {
    PlayerPrefs::SetString("BuildSystem", "1$2#99$1");
    Enter();
    RunUntilSceneChange(4.0);
    EXPECT_EQ(loaded, std::vector<std::string>{"Main"});
    EXPECT_TRUE(Logged("the active area 99 is not among the known areas"));
}

TEST_F(FirstSceneControllerTest, OnlyTheTwoAnswersOfThePlatformChangeTheDevelopmentMode) {
    Enter();
    FirstSceneController* c = Controller();
    // The answers work in reverse: "false" switches the development mode on and "true" switches it
    // off.
    c->ToggleDebugMode("false");
    EXPECT_TRUE(FirstSceneController::debugModeEnabled);
    // The mode is on during this loop, so "TRUE" or "true " taken for a real answer would show up
    // by switching it off.
    for (const char* other : {"", "TRUE", "yes", "true "}) {
        c->ToggleDebugMode(other);
        EXPECT_TRUE(FirstSceneController::debugModeEnabled) << "'" << other << "' is ignored";
    }
    EXPECT_TRUE(FirebaseAnalyticsManager::disableLogsWhenTesting) << "the development mode holds analytics back";
    c->ToggleDebugMode("true");
    EXPECT_FALSE(FirstSceneController::debugModeEnabled);
    EXPECT_FALSE(FirebaseAnalyticsManager::disableLogsWhenTesting);
    EXPECT_FALSE(engine::Log::Enabled()) << "the log is silenced";
    EXPECT_FALSE(c->testMessageText->gameObject()->activeSelf());
}

}  // namespace
