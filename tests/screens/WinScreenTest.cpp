// The win screen in the gameplay scene: its timeline on the test clock, the two
// ways it pays, the answers a claim's video may give, and the swing's zones.
#include "screens/WinScreenHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "core/SceneController.h"
#include "economy/AdsManager.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "level/MissionsHandler.h"
#include "progression/WinStreakConfigSO.h"
#include "progression/WinStreakProgressHelper.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"
#include "scenes/TutorialObjects.h"
#include "scenes/WinScreenObjects.h"
#include "screens/CurrencyProgressionController.h"
#include "screens/CurrencyProgressionSO.h"
#include "screens/HeaderController.h"
#include "screens/MultiplierObject.h"
#include "screens/TriggerDetector.h"
#include "screens/TutorialPhaseListSO.h"
#include "sdk/AdMediation.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Known starting amounts, so that every total expected below can be worked out from them.
constexpr int COINS = 25;
constexpr int STARS_BEFORE = 10;
constexpr int COINS_BEFORE = 500;

// Holds one played level at a time: Win fills main, screen and opened, and the tests then step the
// clock from there. The scene handler adds to loaded whenever a scene comes up.
class WinScreenTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        scenes::RegisterAll();
        // With the first tutorial phase stored as done, the levels pay coins.
        PlayerPrefs::SetString(TutorialPhaseListSO::TUTORIAL_CHECKPOINTS, scenes::FIRST_TUTORIAL_PHASE);
        PlayerPrefs::SetInt(PrefKeys::TOTAL_STARS, STARS_BEFORE);
        PlayerPrefs::SetInt(PrefKeys::TOTAL_COINS, COINS_BEFORE);
        // Above levels 12 and 15, which the tests play.
        LevelController::SetUnlockLevel(40);
        // Static, so cleared here: when the entrance test finds it true, the win must have set it.
        HeaderController::refreshStarsOnSceneLoaded = false;
        PlayerPrefs::SetInt(WinStreakConfigSO::INDEX_PREFS_NAME, 1);
        // Replaces the authored table in the loaded asset, so the expected reward of 25 does not
        // change when the game's balance does.
        engine::Resources::Load<CurrencyProgressionSO>(CurrencyProgressionSO::ASSET_PATH)->coinsProgressionData = {
            {1, 100000, COINS, COINS, 3}};
        // Reads the stored amounts at the moment a scene loads, which shows whether they were
        // saved before the change of scene and not just some time later.
        world().sceneLoaded.Connect([this](engine::Scene s) {
            loaded.push_back({s.name, PlayerPrefs::GetInt(PrefKeys::TOTAL_COINS, 0),
                              PlayerPrefs::GetInt(PrefKeys::TOTAL_STARS, 0)});
        });
    }
    // Runs even when an assertion ends a test early, so the settings and static values changed by
    // one test do not reach the next.
    void TearDown() override {
        engine::Settings::Clear();
        AdsManager::disableVideoReward = false;
        LevelController::SetUnlockLevel(1);
        LevelController::SetCurrentLevel(1);
        TestWorld::TearDown();
    }

    // Plays into the level until its coins are fixed, then wins it.
    WinScreenHelper* Win(int level, const std::function<void(MainController&)>& before = {}) {
        LevelController::SetCurrentLevel(level);
        world().LoadSceneNow(scenes::MAIN_SCENE);
        // The extra tenth of a second puts the clock clearly past the delay.
        StepSeconds(CurrencyProgressionController::SETUP_DELAY + 0.1);
        main = MainController::instance.get();
        // The caller asserts on the returned pointer, so a scene without a controller fails the
        // test instead of crashing it.
        if (!main) return nullptr;
        // Runs after the coins are set up and before the win, so a test can still change what the
        // level pays.
        if (before) before(*main);
        // Drops the record of the gameplay scene's own load; from here loaded.front() is the first
        // scene after the win.
        loaded.clear();
        main->OnMissionCompleted(true);
        main->OnComplete(false);
        screen = engine::FindObjectOfType<WinScreenHelper>(true);
        // Zero point for StepUntil, taken before any frame has passed since the win.
        opened = Now();
        return screen;
    }
    // StepUntil allows a millionth of a second for the sum of frame times: an elapsed 0.4999999
    // counts as 0.5 and costs no extra frame.
    double Now() const { return engine::Time::timeAsDouble(); }
    // Steps until `seconds` of game time have passed since the screen opened.
    void StepUntil(double seconds) {
        while (Now() - opened < seconds - 1e-6) Step();
    }
    // Reads the preferences rather than the screen's fields, so a check on it proves that the
    // amount was stored.
    int StoredCoins() const { return PlayerPrefs::GetInt(PrefKeys::TOTAL_COINS, 0); }
    int StoredStars() const { return PlayerPrefs::GetInt(PrefKeys::TOTAL_STARS, 0); }
    // A missing object counts as not shown, as does an active one under an inactive parent.
    bool Shown(const engine::Ref<GameObject>& go) const { return go && go->activeInHierarchy(); }
    bool Shown(engine::Button* b) const { return b && b->gameObject()->activeInHierarchy(); }
    // Empty when there is no scene controller, which then fails the comparison with the map's
    // name.
    std::string MapRequested() const {
        SceneController* s = SceneController::Instance();
        return s ? s->sceneNameToLoad : "";
    }
    // Puts the swing where the arrow stands over the zone of that index, and lets it settle a frame.
    void ArrowOver(int zone) {
        // Zone 2 is the middle one, at x = 0, and the others lie whole widths to either side.
        const float centre = (static_cast<float>(zone) - 2) * scenes::MULTIPLIER_ZONE_WIDTH;
        // Maps x from -300..300 onto the first half of the swing's cycle, 0..0.5. The middle zone
        // gives (0 + 300) / 600 / 2 = 0.25.
        screen->arrowAnimator->Play("Swing", 0, (centre + 300) / 600 / 2);
        Step();
    }
    // Pictures for a person to look at, when ORBCHAIN_TEST_PICTURES names a folder.
    void Keep(const char* name) {
        const char* dir = std::getenv("ORBCHAIN_TEST_PICTURES");
        if (!dir) return;
        auto renderer = engine::render::SdlRenderer::CreateOffscreen();
        // No picture is made where an offscreen renderer cannot be created, and the test goes on.
        if (!renderer) return;
        renderer->DrawFrame();
        renderer->SavePng(std::filesystem::path(dir) / name);
    }

    struct Load {
        std::string scene;
        int coins;
        int stars;
    };
    std::vector<Load> loaded;
    MainController* main = nullptr;
    WinScreenHelper* screen = nullptr;
    double opened = 0;
};

// Most moments are probed twice, just before and at the due time, so a step that comes early fails
// as surely as one that comes late.
TEST_F(WinScreenTest, TheEntranceSavesTheStarAtHalfASecondAndTheBarFollowsAtThreePointThree) {
    ASSERT_NE(Win(12), nullptr);
    EXPECT_EQ(screen->levelText->text, "Level 12");
    EXPECT_EQ(screen->coinsReward, COINS);
    EXPECT_EQ(screen->claimValueMissOutText->text, "25");
    StepUntil(0.45);
    EXPECT_FALSE(Shown(screen->firstPartHolder));
    EXPECT_EQ(StoredStars(), STARS_BEFORE);
    StepUntil(0.5);
    EXPECT_TRUE(Shown(screen->firstPartHolder));
    EXPECT_EQ(StoredStars(), STARS_BEFORE + 1);
    EXPECT_TRUE(HeaderController::refreshStarsOnSceneLoaded);
    EXPECT_EQ(engine::FindObjectOfType<WinScreenHelper>(true)
                  ->firstPartHolder->transform()->Find("StarReward/Visual")
                  ->gameObject()->GetComponent<engine::Animator>()->currentState(),
              WinScreenHelper::ARRIVAL_AND_DEPARTING);
    // The streak's crate step began at 0.5 s and raises the saved index within it.
    StepUntil(1.35);
    // Still 1 at 1.35 s and 2 at 1.5 s, so the index rises between 0.85 and 1 second into the
    // crate step.
    EXPECT_EQ(WinStreakConfigSO::GetWinStreakIndex(), 1);
    StepUntil(1.5);
    EXPECT_EQ(WinStreakConfigSO::GetWinStreakIndex(), 2);
    StepUntil(2);
    Keep("win-screen-first-part.png");
    StepUntil(3.25);
    EXPECT_FALSE(Shown(screen->secondPartHolder));
    StepUntil(3.3);
    EXPECT_TRUE(Shown(screen->secondPartHolder));
    EXPECT_FLOAT_EQ(screen->arrowAnimator->GetFloat(WinScreenHelper::SPEED_PARAMETER), WinScreenHelper::SWING_SPEED);
    StepUntil(4.8);
    EXPECT_TRUE(Shown(screen->multiplierHolder));
    EXPECT_TRUE(Shown(screen->buttonClaim.get()));
    EXPECT_TRUE(Shown(screen->buttonMissOut.get()));
    EXPECT_FALSE(Shown(screen->baseButtonsHolder));
    // Normal size while the claim button stands beside it; without a video it is 1.2.
    EXPECT_FLOAT_EQ(screen->buttonMissOut->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(screen->AwaitsAnswer());
    EXPECT_EQ(StoredCoins(), COINS_BEFORE);  // nothing paid before an answer
    Keep("win-screen.png");
}

// The second part comes at 1.5 s here instead of 3.3 s, while the star keeps its time of 0.5 s.
TEST_F(WinScreenTest, ALevelThatPaysNoCoinsShowsOnlyContinueAtOneAndAHalfSecondsAndStillSavesTheStar) {
    // Before the first tutorial phase is done the level pays nothing.
    ASSERT_NE(Win(12, [](MainController& m) { m.CurrencyUnavailable = true; }), nullptr);
    StepUntil(0.5);
    EXPECT_EQ(StoredStars(), STARS_BEFORE + 1);
    StepUntil(1.45);
    EXPECT_FALSE(Shown(screen->secondPartHolder));
    StepUntil(1.5);
    EXPECT_TRUE(Shown(screen->secondPartHolder));
    EXPECT_TRUE(Shown(screen->baseButtonsHolder));
    for (bool shown : {Shown(screen->multiplierHolder), Shown(screen->buttonClaim.get()),
                       Shown(screen->buttonMissOut.get()), Shown(screen->coinsHolder)})
        EXPECT_FALSE(shown);
    StepUntil(3);
    Keep("win-screen-continue.png");
    auto* next = screen->baseButtonsHolder->transform()->Find(WinScreenHelper::BUTTON_CONTINUE)
                     ->gameObject()->GetComponent<engine::Button>();
    ASSERT_TRUE(next->IsInteractable());
    next->onClick.Invoke();
    EXPECT_EQ(MapRequested(), "Map");
    // Zero means answered with nothing to pay; the claim test treats a negative value as not yet
    // paid.
    EXPECT_EQ(screen->coinsPaid, 0);
    EXPECT_EQ(StoredCoins(), COINS_BEFORE);
}

// Zone 0 makes 25 coins into 25 * 1.5 = 37.5. The button shows the fraction, but 37 is paid
// because only whole coins are stored.
TEST_F(WinScreenTest, AClaimPaysTheCoinsTimesTheLitZoneOnceTheVideoRewardsAndAnythingElsePaysThePlainAmount) {
    struct Case {
        const char* answer;
        double answeredBy;  // real seconds after the click
        int paid;
        double mapBy;  // seconds after the payment
    };
    // A rewarded video leads to the map by the claim's delay; the three other outcomes pay 25 and
    // use the miss-out delay.
    const Case cases[] = {
        // The stand-in answers on the frame after the video is asked for.
        {"completed", WinScreenHelper::VIDEO_DELAY + 0.02, 37, WinScreenHelper::CLAIM_TO_MAP_REALTIME},
        {"failed", WinScreenHelper::VIDEO_DELAY + 0.02, COINS, WinScreenHelper::MISS_OUT_TO_MAP},
        {"none", WinScreenHelper::VIDEO_DELAY + WinScreenHelper::VIDEO_ANSWER_TIMEOUT_REALTIME, COINS,
         WinScreenHelper::MISS_OUT_TO_MAP},
        // Switched off after the bar showed: nothing would ever answer.
        {"off", WinScreenHelper::VIDEO_DELAY, COINS, WinScreenHelper::MISS_OUT_TO_MAP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The ad service is left willing to complete, so in this case only the AdsManager switch
        // can stop the video.
        const bool off = std::string(c.answer) == "off";
        engine::Settings::Set(sdk::AdMediation::VIDEO_SETTING, off ? "completed" : c.answer);
        // Must be off while the screen opens, or the claim button and its bar would not show.
        AdsManager::disableVideoReward = false;
        ASSERT_NE(Win(12), nullptr);
        // Read anew for every case: SetUp runs once for the whole loop, so coins paid by one case
        // are still stored in the next. The star count is read before the entrance adds its star
        // at half a second.
        const int coinsBefore = StoredCoins();
        const int starsBefore = StoredStars();
        StepUntil(4.8);
        ArrowOver(0);  // x1.5
        EXPECT_EQ(screen->claimValueText->text, "37.5");
        // Changed between the bar's appearance and the click, so the screen has already offered a
        // video that is no longer available.
        AdsManager::disableVideoReward = off;
        screen->buttonClaim->onClick.Invoke();
        const double clicked = Now();
        EXPECT_EQ(screen->claimValueText->text, "37.5");
        EXPECT_FALSE(screen->buttonClaim->IsInteractable());
        EXPECT_FALSE(screen->buttonMissOut->IsInteractable());
        // The arrow stops at the click, so the zone that was lit then is the one paid, however
        // long the video takes.
        EXPECT_FALSE(screen->arrowAnimator->enabled());
        EXPECT_TRUE(screen->multiplierHolder->transform()->Find("Zones/Zone0/SelectedHolder")->gameObject()->activeSelf());
        EXPECT_EQ(screen->multiplierHolder->transform()->Find("Zones/Zone0/SelectedHolder/Selected/Claimed")
                      ->gameObject()->GetComponent<engine::Text>()->text,
                  "x1.5");
        while (screen->coinsPaid < 0 && Now() - clicked < c.answeredBy + 1) Step();
        // The loop above gives up one second after the expected time, so a payment that never
        // comes fails here instead of hanging the test.
        EXPECT_NEAR(Now() - clicked, c.answeredBy, 0.05);
        EXPECT_EQ(screen->coinsPaid, c.paid);
        EXPECT_EQ(StoredCoins(), coinsBefore + c.paid);
        EXPECT_EQ(HeaderController::coinsToBeAddedOnSceneLoaded, c.paid);
        // The way to the map is timed from the payment and not from the click, since the wait for
        // an answer differs between cases.
        const double paid = Now();
        while (!screen->leavingForMap && Now() - paid < c.mapBy + 1) Step();
        EXPECT_NEAR(Now() - paid, c.mapBy, 0.05);
        EXPECT_EQ(MapRequested(), "Map");
        // Gives the map time to load, so that its record is in the list.
        StepSeconds(3);
        ASSERT_FALSE(loaded.empty());
        // Whatever scene comes next finds the coins and the star stored.
        EXPECT_EQ(loaded.front().coins, coinsBefore + c.paid);
        EXPECT_EQ(loaded.front().stars, starsBefore + 1);
        EXPECT_EQ(loaded.back().scene, "Map");
    }
}

TEST_F(WinScreenTest, MissOutPaysThePlainAmountOnceAndAsksForAnInterstitial) {
    ASSERT_NE(Win(12), nullptr);
    StepUntil(4.8);
    // A zone other than x1 makes the two amounts differ: 75 would be claimed, 25 is paid.
    ArrowOver(2);  // x3, not paid on miss out
    auto& interstitials = AdsManager::Instance()->interstitials;
    auto entry = std::find_if(interstitials.begin(), interstitials.end(), [](const auto& i) {
        return i.interstitalType == AdsManager::InterstitalEnum::WinContinue;
    });
    ASSERT_NE(entry, interstitials.end());
    // The counter is compared with its value before the click, so earlier requests do not matter.
    const int asked = entry->counter;
    screen->buttonMissOut->onClick.Invoke();
    EXPECT_EQ(entry->counter, asked + 1);
    // No frame has passed since the click: miss out pays and stores within the call itself.
    EXPECT_EQ(screen->coinsPaid, COINS);
    EXPECT_EQ(StoredCoins(), COINS_BEFORE + COINS);
    // Neither button answers again while the map loads.
    EXPECT_FALSE(screen->buttonMissOut->IsInteractable());
    EXPECT_FALSE(screen->buttonClaim->IsInteractable());
    // Calling the handlers directly goes past the disabled buttons, so the screen itself has to
    // refuse a second answer.
    screen->ButtonClicked_MissOut();
    screen->ButtonClicked_Claim();
    Step();
    EXPECT_EQ(screen->claimValueText->text, "75");  // the reading stops at miss out
    EXPECT_TRUE(screen->arrowAnimator->enabled());   // a claim after miss out is no claim
    StepSeconds(WinScreenHelper::VIDEO_DELAY + 0.1);  // past when a claim's video would pay
    EXPECT_EQ(StoredCoins(), COINS_BEFORE + COINS);
    StepSeconds(3);
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded.back().scene, "Map");
    EXPECT_EQ(loaded.front().coins, COINS_BEFORE + COINS);
}

TEST_F(WinScreenTest, WithoutAVideoOnlyMissOutShowsAndLarger) {
    // Set before the win, so the screen already knows when it opens that there is no video to
    // offer.
    engine::Settings::Set(sdk::AdMediation::VIDEO_SETTING, "no-video");
    ASSERT_NE(Win(12), nullptr);
    StepUntil(4.8);
    EXPECT_FALSE(Shown(screen->multiplierHolder));
    EXPECT_FALSE(Shown(screen->buttonClaim.get()));
    EXPECT_TRUE(Shown(screen->buttonMissOut.get()));
    EXPECT_FLOAT_EQ(screen->buttonMissOut->transform()->localScale().x, 1.2f);
    Keep("win-screen-no-video.png");
}

TEST_F(WinScreenTest, ABonusLevelPaysTheCoinsCollectedInItAndSwingsFaster) {
    // The assertion inside the lambda leaves only the lambda; the win still follows, and the
    // checks after it then run on a level of the wrong kind.
    ASSERT_NE(Win(15, [](MainController& m) {
                  ASSERT_TRUE(m.missionsHandler->IsBonusLevel());
                  // Stands for coins picked up in play, and differs from the table's 25 so that
                  // the source of the reward is clear.
                  m.missionsHandler->missionParts[0].amount = 44;
              }),
              nullptr);
    EXPECT_EQ(screen->coinsReward, 44);
    StepUntil(4.8);
    EXPECT_FLOAT_EQ(screen->arrowAnimator->GetFloat(WinScreenHelper::SPEED_PARAMETER),
                    WinScreenHelper::BONUS_SWING_SPEED);
    ArrowOver(1);  // x2
    screen->buttonClaim->onClick.Invoke();
    StepSeconds(WinScreenHelper::VIDEO_DELAY + 0.1);
    // 44 collected coins times the x2 zone. No video setting is made here, and the default answer
    // rewards the claim.
    EXPECT_EQ(screen->coinsPaid, 88);
}

// The swing lights the glow of the zone the arrow is over, every frame it can be
// seen, at either speed: the value shown on the claim button is the value claimed.
TEST_F(WinScreenTest, TheSwingLightsTheZoneUnderTheArrow) {
    ASSERT_NE(Win(12), nullptr);
    StepUntil(4.8);
    TriggerDetector* bar = screen->triggerDetector.get();
    ASSERT_NE(bar, nullptr);
    // Ties the bar to the table of multipliers: a zone missing from either side fails before the
    // swing is followed.
    ASSERT_EQ(bar->zones.size(), std::size(scenes::MULTIPLIER_VALUES));
    for (float speed : {WinScreenHelper::SWING_SPEED, WinScreenHelper::BONUS_SWING_SPEED}) {
        SCOPED_TRACE(speed);
        // Set straight on the animator, so both speeds are tried on the same screen without
        // playing a bonus level.
        screen->arrowAnimator->SetFloat(WinScreenHelper::SPEED_PARAMETER, speed);
        std::vector<int> visited(bar->zones.size(), 0);
        for (int frame = 0; frame < 300; ++frame) {
            Step();
            const float x = bar->arrowPositionHelper->anchoredPosition().x;
            // The expected zone is worked out from the arrow's position each frame, apart from the
            // glow that is being checked.
            const int zone = bar->ZoneAt(x);
            ASSERT_GE(zone, 0) << "x " << x;
            // Within 0.05 of an edge either neighbour may be lit, so such a frame is left out of
            // the comparison.
            bool onEdge = false;
            for (const auto& z : bar->zones)
                onEdge |= std::abs(x - z.zoneEdgeLeft) < 0.05f || std::abs(x - z.zoneEdgeRight) < 0.05f;
            if (onEdge) continue;
            EXPECT_EQ(bar->LitGlow(), zone) << "frame " << frame << ", x " << x;
            EXPECT_FLOAT_EQ(screen->currentMultiplierValue, bar->zones[static_cast<size_t>(zone)].multiplierObject->value);
            ++visited[static_cast<size_t>(zone)];
        }
        // Shows that the frames compared covered the whole bar; an arrow that stood still in one
        // zone would otherwise pass.
        for (int v : visited) EXPECT_GT(v, 0);
    }
}

}  // namespace
