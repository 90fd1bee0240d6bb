/*
 * Checks a set of static helpers: saved flags, the store page, scene loading, local time, random
 * picks, a curve's middle point and the test for a pointer over UI. Most tests run inside a test
 * world whose preferences, settings, clock and log they write to or read back. The random tests
 * use either weights that force the result, a seed with a known first draw, or counts with wide
 * margins.
 */
#include "core/CUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

using CUtilsTest = TestWorld;

TEST_F(CUtilsTest, ControlsTypeAndRatedFlagLiveInThePlainPreferences) {
    EXPECT_EQ(CUtils::ControlsType(), 1);
    CUtils::SetControlsType(0);
    EXPECT_EQ(PlayerPrefs::GetInt("controls_type", -1), 0);
    EXPECT_EQ(CUtils::ControlsType(), 0);

    EXPECT_FALSE(CUtils::IsGameRated());
    CUtils::SetIsGameRated(true);
    EXPECT_EQ(PlayerPrefs::GetInt("is_game_rated", -1), 1);
    CUtils::SetIsGameRated(false);
    EXPECT_EQ(PlayerPrefs::GetInt("is_game_rated", -1), 0);
    // Any stored number other than 1 reads as not rated, even a non-zero one.
    PlayerPrefs::SetInt("is_game_rated", 2);
    EXPECT_FALSE(CUtils::IsGameRated()) << "only 1 means rated";
}

TEST_F(CUtilsTest, RatingOpensThisAppsStorePageAndRemembersIt) {
    // The app id is appended to the store page address. With no page configured the market scheme
    // is used, as the first log check shows; the second call picks up the page set in between.
    Settings::Set("ORBCHAIN_APP_ID", "com.example.orbs");
    CUtils::RateGame();
    EXPECT_TRUE(Logged("market://details?id=com.example.orbs"));
    EXPECT_TRUE(CUtils::IsGameRated());
    Settings::Set("ORBCHAIN_STORE_PAGE", "https://store.example/app/");
    CUtils::RateGame();
    EXPECT_TRUE(Logged("https://store.example/app/com.example.orbs"));
}

TEST_F(CUtilsTest, TheSdkLevelComesFromTheAndroidBridge) {
    EXPECT_EQ(CUtils::GetSDKLevel(), 33);
    Settings::Set("ORBCHAIN_ANDROID_SDK_INT", "29");
    EXPECT_EQ(CUtils::GetSDKLevel(), 29);
}

TEST_F(CUtilsTest, LoadSceneLoadsByBuildIndexAtTheEndOfTheFrame) {
    world().RegisterScene("Start", 0, [] {});
    world().RegisterScene("Map", 1, [] {});
    world().LoadSceneNow("Start");
    // Starting from scene 0, the first pass loads 1 without the fader and the second loads 0 with
    // it, so each pass really changes the scene.
    for (bool fader : {false, true}) {
        CUtils::LoadScene(fader ? 0 : 1, fader);
        EXPECT_TRUE(world().SceneLoadPending());
        Step();
        EXPECT_EQ(world().activeScene().buildIndex, fader ? 0 : 1);
    }
}

TEST_F(CUtilsTest, CurrentTimeCountsSecondsOnTheLocalClock) {
    // The value is copied into a string because the later setenv may invalidate the pointer getenv
    // returned. The separate flag tells an unset variable from an empty one, so that the restore
    // can be exact.
    std::string previous = std::getenv("TZ") ? std::getenv("TZ") : "";
    bool had = std::getenv("TZ") != nullptr;
    // POSIX zone strings count hours west of Greenwich, so minus 2 means two hours east and local
    // time is 7200 s ahead.
    setenv("TZ", "UTC-2", 1);  // two hours ahead of universal time
    tzset();
    double utc = std::chrono::duration<double>(clock.Now().time_since_epoch()).count();
    double local = CUtils::GetCurrentTime();
    clock.Advance(10);
    double later = CUtils::GetCurrentTime();
    // The zone belongs to the whole process, so it is put back for later tests, and tzset makes
    // the C library read it again.
    if (had)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_DOUBLE_EQ(local - utc, 7200);
    EXPECT_DOUBLE_EQ(later - local, 10);
}

TEST_F(CUtilsTest, WeightedPickFollowsTheWeights) {
    struct Case {
        std::vector<float> weights;
        int always;
    };
    // The draw is scaled to the sum of the weights, and the first index whose running sum exceeds
    // it wins. For {0, 5, 0} the sums are 0, 5, 5, so a draw of 2 skips index 0 and picks 1. If no
    // sum exceeds the draw, the last index is returned; an empty list gives -1.
    const Case cases[] = {
        {{0, 0, 0}, 2},  // the draw runs past every weight
        {{1, 0}, 0},     // 1 only for a draw of exactly 1
        {{0, 5, 0}, 1},
        {{}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weights.size());
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(CUtils::ChooseRandomWithProbs(c.weights), c.always);
    }
    Random::InitState(8280086);  // its first draw is exactly 1
    EXPECT_EQ(CUtils::ChooseRandomWithProbs(std::vector<float>{1, 0}), 1);
    // Seeding again repeats the draw of exactly 1. Scaled to the total of 3 it is not below the
    // last sum, 3, so the last index is returned.
    Random::InitState(8280086);
    EXPECT_EQ(CUtils::ChooseRandomWithProbs(std::vector<float>{2, 1}), 1)
        << "a draw of the total lands on the last";

    std::array<int, 2> counts{};
    std::vector<float> quarter{1, 3};
    for (int i = 0; i < 4000; ++i)
        ++counts[CUtils::ChooseRandomWithProbs(quarter)];
    // Weight 1 out of 4 should win about 1000 of 4000 draws. The standard deviation is about 27,
    // so a margin of 120 leaves chance failures very unlikely.
    EXPECT_NEAR(counts[0], 1000, 120);
}

TEST(CUtilsMiddlePoint, BendsToTheLeftOfTravelForAPositiveDelta) {
    struct Case {
        Vector3 begin, end;
        float delta;
        Vector3 expected;
    };
    // The expected point is the midpoint moved sideways by delta, measured in units and not scaled
    // by the length of the line. From (0,0) to (0,4) with delta 2, the midpoint (0,2) moves 2 to
    // the left of upward travel, giving (-2,2).
    const Case cases[] = {
        {{0, 0, 0}, {2, 0, 0}, 1, {1, 1, 0}},
        {{0, 0, 0}, {2, 0, 0}, -1, {1, -1, 0}},
        {{0, 0, 0}, {0, 4, 0}, 2, {-2, 2, 0}},
        {{1, 1, 2}, {3, 1, 4}, 0.5f, {2, 1.5f, 3}},  // depth is the midpoint's
        {{1, 1, 0}, {1, 1, 0}, 3, {1, 1, 0}},        // no direction, no bend
    };
    for (const Case& c : cases) {
        Vector3 m = CUtils::GetMiddlePoint(c.begin, c.end, c.delta);
        EXPECT_NEAR(m.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(m.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(m.z, c.expected.z, 1e-5f);
    }
}

TEST_F(CUtilsTest, GetRandomDrawsEveryElementAndLogsAnEmptyArray) {
    enum class Kind { A, B, C };
    std::vector<Kind> kinds{Kind::A, Kind::B, Kind::C};
    std::array<int, 3> seen{};
    for (int i = 0; i < 300; ++i)
        ++seen[static_cast<int>(CUtils::GetRandom(kinds))];
    // Each kind should come up about 100 times in 300 draws, so more than 60 tolerates ordinary
    // chance but catches an element that is left out.
    for (int n : seen)
        EXPECT_GT(n, 60);
    EXPECT_EQ(CUtils::GetRandom(std::vector<Vector3>{{1, 2, 3}}), Vector3(1, 2, 3));
    // An empty array yields a default-constructed element, 0 for int, along with the log entry.
    EXPECT_EQ(CUtils::GetRandom(std::vector<int>{}), 0);
    EXPECT_TRUE(Logged("GetRandom"));

    int a = 1, b = 2;
    CUtils::Swap(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

class PointerOverUITest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        eventSystem = GameObject::Create("EventSystem");
        eventSystem->AddComponent<EventSystem>();
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        RectTransform::Of(canvas);
        auto* panel = GameObject::Create("Panel", canvas->transform());
        RectTransform::Of(panel)->SetSizeDelta({100, 100});
        panel->transform()->SetPosition({200, 200, 0});
        panel->AddComponent<Image>();
    }
    // The simulated mouse is moved through static calls, so it is reset here to keep its position
    // from reaching the next test.
    void TearDown() override {
        Input::Reset();
        TestWorld::TearDown();
    }
    // Moves the mouse and steps one frame before asking, so the answer reflects the new position
    // and any change made to the event system just before.
    bool OverAt(Vector2 p) {
        Input::MoveMouse(p);
        Step();
        return CUtils::IsPointerOverUIObject();
    }
    GameObject* eventSystem = nullptr;
};

TEST_F(PointerOverUITest, TrueOnlyOverAnElementAndWhileTheEventSystemIsOn) {
    // This point is 10 units from the panel's position on both axes, within its 100 by 100 size;
    // (400, 400) is 200 away.
    EXPECT_TRUE(OverAt({210, 190}));
    EXPECT_FALSE(OverAt({400, 400}));
    eventSystem->SetActive(false);
    EXPECT_FALSE(OverAt({210, 190})) << "a disabled event system casts nothing";
    eventSystem->SetActive(true);
    EXPECT_TRUE(OverAt({210, 190}));
    Destroy(eventSystem);
    EXPECT_FALSE(OverAt({210, 190}));
}

}  // namespace
