// Rewarded videos under each answer of the ad stand-in, and the interstitial
// decision: its pacing, its refusals and its time scale.
#include "economy/AdsManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/EncryptedPrefs.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "level/LevelController.h"
#include "sdk/AdMediation.h"
#include "tests/support/TestWorld.h"

namespace {

using Video = AdsManager::VideoRewardEnum;
using Placement = AdsManager::InterstitalEnum;

// Gives each test the ads manager with the player at level 30, high enough for interstitials to be
// allowed, and puts the switches it changes back afterwards.
class AdsManagerTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        ads = AdsManager::Instance();
        LevelController::SetUnlockLevel(30);
    }
    void TearDown() override {
        // These switches are static and outlive the fixture; left on, they would turn ads off for
        // the tests that follow in the same process.
        AdsManager::disableInterstitial = false;
        AdsManager::disableVideoReward = false;
        engine::Settings::Clear();
        TestWorld::TearDown();
    }
    // The answers a completion got, after two frames.
    std::vector<bool> Watch(std::optional<Video> placement) {
        // A list rather than a flag, so that no answer, one answer and a repeated answer all look
        // different to the caller.
        std::vector<bool> got;
        // The completion writes into a local by reference, so an answer has to come within the two
        // frames stepped below.
        ads->ShowVideoReward(placement, [&got](bool rewarded) { got.push_back(rewarded); });
        Step(2);
        return got;
    }
    AdsManager* ads = nullptr;
};

// The whole list of answers is compared, so a second call of the completion fails the case just as
// a wrong value does.
TEST_F(AdsManagerTest, AVideoAnswersAsTheStandInIsSetAndNeverTwice) {
    struct Case {
        const char* answer;
        std::vector<bool> got;
        bool available;
    };
    const Case cases[] = {
        {"completed", {true}, true},
        {"failed", {false}, true},   // the caller is told, not left waiting
        {"no-video", {false}, false},
        {"none", {}, true},          // a video that never answers
        {"sideways", {true}, true},  // an unknown answer is told and completes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        engine::Settings::Set(sdk::AdMediation::VIDEO_SETTING, c.answer);
        // Availability is asked before the video is shown. Only "no-video" makes it false;
        // "failed" and "none" count as available and go wrong later, during the show.
        EXPECT_EQ(ads->IsVideoAvailable(), c.available);
        EXPECT_EQ(Watch(Video::WinReward), c.got);
    }
    EXPECT_TRUE(Logged("\"sideways\" is none of completed, failed, no-video, none"));
    EXPECT_TRUE(Logged("[Ads] rewarded video load requested"));  // after no video was ready
}

// These refusals leave the completion uncalled, unlike "no-video" above, which answers false. A
// caller that waits for the completion hears nothing in these three cases.
TEST_F(AdsManagerTest, NoVideoIsShownWhenVideosAreOffOrThePlacementIsMissingOrOff) {
    AdsManager::disableVideoReward = true;
    EXPECT_TRUE(Watch(Video::WinReward).empty());
    // Switched back on so that the next refusal can come only from the absent placement.
    AdsManager::disableVideoReward = false;
    EXPECT_TRUE(Watch(std::nullopt).empty());
    for (auto& v : ads->videoRewards)
        if (v.videoRewardType == Video::Revive) v.enabled = false;
    EXPECT_TRUE(Watch(Video::Revive).empty());
    EXPECT_FALSE(Logged("rewarded video shown"));
}

// With an initial show of 6 and a fire rate of 2 the 8th, 10th, ... requests show.
TEST_F(AdsManagerTest, InterstitialsFollowTheirInitialShowAndFireRate) {
    struct Case {
        int initialShow, fireRate;
        std::vector<int> shows;  // among the first 12 requests
    };
    // A request shows once its number is past initialShow and fits the fire rate. With 6 and 2,
    // request 6 is even but not yet past 6, so 8 is the first. With 12 and 1, request 12 is still
    // not past 12 and nothing shows.
    const Case cases[] = {
        {6, 2, {8, 10, 12}},
        {1, 1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {0, 5, {5, 10}},
        {3, 0, {}},  // a fire rate of 0 never shows
        {12, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.initialShow << " then every " << c.fireRate);
        auto& entry = ads->interstitials[0];
        entry.initialShow = c.initialShow;
        entry.fireRate = c.fireRate;
        // The cases share one entry, so its count has to start again for each.
        entry.counter = 0;
        std::vector<int> shows;
        for (int n = 1; n <= 12; ++n)
            if (ads->ShowInterstitial(entry.interstitalType)) shows.push_back(n);
        EXPECT_EQ(shows, c.shows);
        // Each request counts, shown or not; otherwise the pacing would stand still before the
        // initial show.
        EXPECT_EQ(entry.Counter(), 12);
    }
}

TEST_F(AdsManagerTest, ARefusedInterstitialStillSetsTheTimeScaleToOne) {
    auto& entry = ads->interstitials[0];
    // This pacing would let the very first request through, so a false below comes from the
    // refusal being tested.
    entry.initialShow = 0;
    entry.fireRate = 1;
    struct Case {
        const char* why;
        int unlocked;
        bool disabled, enabled;
    };
    // Each row differs from an allowed request in one value only: the level, the global switch or
    // the placement's own switch.
    const Case refusals[] = {
        {"below the unlock level", 9, false, true},
        {"interstitials off", 30, true, true},
        {"the placement off", 30, false, false},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.why);
        LevelController::SetUnlockLevel(c.unlocked);
        AdsManager::disableInterstitial = c.disabled;
        entry.enabled = c.enabled;
        // Time is stopped before each call, so the 1 read afterwards was set by the refused call
        // itself.
        engine::Time::SetTimeScale(0);
        EXPECT_FALSE(ads->ShowInterstitial(entry.interstitalType));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
    EXPECT_EQ(entry.Counter(), 0) << "a refusal before the pacing counts nothing";
}

TEST_F(AdsManagerTest, ADelayedInterstitialShowsAfterItsRealTimeDelay) {
    auto& entry = ads->interstitials[0];
    entry.initialShow = 0;
    entry.fireRate = 1;
    // True here means accepted, not yet shown: the counter of shown interstitials rises only when
    // the delay is over.
    EXPECT_TRUE(ads->ShowInterstitial(entry.interstitalType, 1.0f));
    engine::Time::SetTimeScale(0);  // real time runs on
    // The two steps stand on either side of the one second delay, at 0.9 and 1.1 seconds.
    StepSeconds(0.9);
    EXPECT_EQ(ads->numberOfInterstitialShowed, 0);
    StepSeconds(0.2);
    EXPECT_EQ(ads->numberOfInterstitialShowed, 1);
    EXPECT_TRUE(Logged("[Ads] interstitial shown at WinContinue"));
}

}  // namespace
