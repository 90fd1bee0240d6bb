/*
 * Checks the header's coins, stars and lives: what is held in memory, what is stored and what is
 * shown, which may differ for a while. Enter builds a header and steps a frame so that the
 * balances load from the preferences; the tests then change a balance, pause, kill the game or
 * switch the scene, and compare the three. The stored values and the header's static fields carry
 * over such a switch, which is why SetUp resets the latter. The last tests cover a duplicate
 * header and the way from an open popup to the shop.
 */
#include "screens/HeaderController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/IntVariable.h"
#include "core/NotificationAndroid.h"
#include "core/NotificationManager.h"
#include "core/PlayerPrefsVariableManager.h"
#include "core/SaveLoadTimeLimited.h"
#include "data/AppStateData.h"
#include "economy/LifeSO.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefsDatabase.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/LevelController.h"
#include "scenes/HeaderBar.h"
#include "screens/HeaderAnimationHelper.h"
#include "scenes/Scenes.h"
#include "screens/BackButtonLogic.h"
#include "screens/MenuManager.h"
#include "sdk/Analytics.h"
#include "sdk/NotificationsPlugin.h"
#include "tests/support/TestWorld.h"

using engine::PlayerPrefs;

namespace {

class HeaderControllerTest : public TestWorld {
protected:
    // The refresh flags and coin amounts are static and would leak from one test into the next.
    // The refill of 1800 seconds is what countdown texts such as 29:59 rest on.
    void SetUp() override {
        TestWorld::SetUp();
        sdk::Analytics::SetCloud(analytics);
        PlayerPrefsVariableManager::dontSaveToPrefs = false;
        HeaderController::refreshCoinsOnSceneLoaded = false;
        HeaderController::refreshStarsOnSceneLoaded = false;
        HeaderController::previousCoinsValue = 0;
        HeaderController::coinsToBeAddedOnSceneLoaded = 0;
        LifeSO::Get()->config.lifeRefillDuration = 1800;
    }
    void TearDown() override {
        PlayerPrefsVariableManager::dontSaveToPrefs = false;
        TestWorld::TearDown();
    }
    // A scene with the header; its balances load on the first frame.
    HeaderController* Enter(bool map) {
        // The flag has to match the header built below: it names the source in coin events and
        // decides whether leaving the game holds a life back.
        AppStateData::IsMapScene = map;
        header = scenes::BuildHeader(map);
        Step();
        return header;
    }
    // Drops the old header and its objects but leaves the preferences and the static fields, as a
    // scene change in the running game does.
    void NewScene(bool map) {
        engine::World::Reset();
        Enter(map);
    }
    std::string CoinsText() const { return header->coinsAnimationHelper->amountText->text; }
    // -1 stands for a key that is absent, so it can't be mistaken for a balance of 0.
    int Saved(const char* key) const { return PlayerPrefs::GetInt(key, -1); }
    // The lives a next run reads: the maximum while none were ever spent.
    int SavedLives() const { return PlayerPrefs::GetInt(LifeSO::PREFS_NAME_CURR_LIVES, 5); }
    static bool Shown(engine::Graphic* g) { return g && g->gameObject()->activeSelf(); }
    LifeSO* Lives() const { return header->lifeSO; }

    std::shared_ptr<sdk::RecordingSink> analytics = std::make_shared<sdk::RecordingSink>();
    HeaderController* header = nullptr;
};

// The advance grant goes to the store alone, 100 + 50 = 150, while memory stays at 100. A spend is
// then taken from both, giving 70 and 120, and a save has to skip the coins until
// Coins_RefreshTextOnly brings memory level with the store; writing 70 would lose the grant.
TEST_F(HeaderControllerTest, CoinsSavedAheadKeepBothTheGrantAndALaterSpendThroughAPauseAndAKill) {
    PlayerPrefs::SetInt("TotalCoins", 100);
    Enter(true);
    EXPECT_EQ(CoinsText(), "100");

    header->SaveCoinsInAdvance(50);
    EXPECT_EQ(Saved("TotalCoins"), 150) << "stored at once";
    EXPECT_EQ(header->CurrentCoins(), 100);
    EXPECT_EQ(CoinsText(), "100") << "shown when the coins land";
    EXPECT_TRUE(HeaderController::CoinsSavedAhead());

    header->RemoveCoins(30);  // spent before the flight lands
    EXPECT_EQ(header->CurrentCoins(), 70);
    EXPECT_EQ(Saved("TotalCoins"), 120);
    world().Pause(true);
    world().Pause(false);
    EXPECT_EQ(Saved("TotalCoins"), 120) << "the pause wrote neither 70 nor 150";

    // Killed before the landing: the next run reads the grant less the spend.
    engine::World::Reset();
    engine::PrefsDatabase::Close();
    EXPECT_EQ(Saved("TotalCoins"), 120);
    // A static survives World::Reset, so the pretended restart clears it by hand.
    PlayerPrefsVariableManager::dontSaveToPrefs = false;
    Enter(true);
    EXPECT_EQ(header->CurrentCoins(), 120);

    header->SaveCoinsInAdvance(50);
    header->SaveCoinsInAdvance(10);  // two grants before one landing add up
    EXPECT_EQ(Saved("TotalCoins"), 180);
    header->Coins_RefreshTextOnly();
    EXPECT_EQ(header->CurrentCoins(), 180);
    EXPECT_EQ(CoinsText(), "180");
    EXPECT_FALSE(HeaderController::CoinsSavedAhead()) << "in step again";
    header->AddCoins(5);  // in step: memory now, the store on the next save
    EXPECT_EQ(Saved("TotalCoins"), 180);
    world().Pause(true);
    EXPECT_EQ(Saved("TotalCoins"), 185);
}

// Unlike coins, a star saved in advance counts in memory too: 9 - 4 + 1 = 6 in both places.
// AddStars and AddStar touch memory alone, so 6 + 2 + 1 = 9 is held and shown while the store
// keeps 6.
TEST_F(HeaderControllerTest, StarsSavedAtOnceOrByTheVariableManager) {
    PlayerPrefs::SetInt("TotalStars", 9);
    Enter(true);
    header->RemoveStars(4);
    EXPECT_EQ(Saved("TotalStars"), 5);
    header->SaveStarsInAdvance();
    EXPECT_EQ(Saved("TotalStars"), 6);
    EXPECT_EQ(header->starsSO->Value(), 6);
    header->AddStars(2);
    header->AddStar();
    EXPECT_EQ(header->starsSO->Value(), 9);
    EXPECT_EQ(Saved("TotalStars"), 6);
    EXPECT_EQ(header->starsText->text, "9");
}

// The level reported is one below the unlock level, 4 - 1 = 3. The coins_current parameter is the
// balance after the change: 100 - 30 = 70, then 70 + 50 = 120, which counts the grant though
// memory still holds 70.
TEST_F(HeaderControllerTest, CoinEventsCarryTheirParametersInOrder) {
    PlayerPrefs::SetInt("TotalCoins", 100);
    LevelController::SetUnlockLevel(4);
    Enter(true);
    header->RemoveCoins(30);
    // The header isn't rebuilt here, so the second event shows that the source is read when the
    // event is sent.
    AppStateData::IsMapScene = false;
    header->SaveCoinsInAdvance(50);
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].name, "Spend_Coins");
    EXPECT_EQ(analytics->events[0].parameters,
              (sdk::EventParameters{{"level", int64_t{3}}, {"source_spend", std::string("map")},
                                    {"amount", int64_t{30}}, {"coins_current", int64_t{70}}}));
    EXPECT_EQ(analytics->events[1].name, "Earn_Coins");
    EXPECT_EQ(analytics->events[1].parameters,
              (sdk::EventParameters{{"level", int64_t{3}}, {"source_earn", std::string("gameplay")},
                                    {"amount", int64_t{50}}, {"coins_current", int64_t{120}}}));
    header->CanSendAnalyticsEvents = false;
    header->RemoveCoins(1);
    EXPECT_EQ(analytics->events.size(), 2u);
}

TEST_F(HeaderControllerTest, TheMapAfterAWinShowsTheOldBalancesUntilTheLandings) {
    PlayerPrefs::SetInt("TotalCoins", 100);
    PlayerPrefs::SetInt("TotalStars", 7);
    Enter(false);
    // The win screen.
    header->SaveStarsInAdvance();
    HeaderController::refreshStarsOnSceneLoaded = true;
    header->SetCoinsToBeAddedOnSceneLoaded(40);
    header->SaveCoinsInAdvance(40);

    // The new header loads the full 140 and 8 yet shows 100 and 7, since the static flags and
    // amounts tell it what is still to land.
    NewScene(true);
    EXPECT_EQ(header->CurrentCoins(), 140);
    EXPECT_EQ(header->starsSO->Value(), 8);
    EXPECT_EQ(CoinsText(), "100");
    EXPECT_EQ(header->starsText->text, "7");

    header->AddStar_RefreshTextOnly();
    EXPECT_EQ(header->starsText->text, "8");
    EXPECT_FALSE(HeaderController::refreshStarsOnSceneLoaded);
    // The landing also clears the static flag and both amounts; left set, they would hold back the
    // number in the next scene as well.
    header->Coins_RefreshTextOnly();
    EXPECT_EQ(CoinsText(), "140");
    EXPECT_FALSE(HeaderController::refreshCoinsOnSceneLoaded);
    EXPECT_EQ(HeaderController::previousCoinsValue, 0);
    EXPECT_EQ(HeaderController::coinsToBeAddedOnSceneLoaded, 0);
}

TEST_F(HeaderControllerTest, ACountUpAddsItsPartsToTheShownNumberAndTheWholeAmountAtItsEnd) {
    struct Case {
        int count;
        std::string shownBeforeTheEnd;
    };
    // Ten parts of 10 raise the shown number to 1,100 blink by blink while the balance stays at
    // 1000; with a count of 0 there are no parts, and the text waits for the end.
    for (const Case& c : std::vector<Case>{{10, "1,100"}, {0, "1,000"}}) {
        SCOPED_TRACE(c.count);
        engine::World::Reset();
        PlayerPrefs::SetInt("TotalCoins", 1000);
        Enter(true);
        header->AddCoinsContinuosly(100, c.count, false, 0);
        StepSeconds(1.1);  // the clip's ten blinks, before its last event
        EXPECT_EQ(CoinsText(), c.shownBeforeTheEnd);
        EXPECT_EQ(header->CurrentCoins(), 1000);
        StepSeconds(0.3);
        EXPECT_EQ(header->CurrentCoins(), 1100);
        EXPECT_EQ(CoinsText(), "1,100");
    }

    header->Tut_AddCoinsContinuosly(50, 0, false, 0);
    EXPECT_EQ(header->CurrentCoins(), 1150) << "no blinks, the amount at once";
}

TEST_F(HeaderControllerTest, TheLivesDisplayFollowsTheModel) {
    Enter(true);
    EXPECT_EQ(header->livesAmountText->text, "5");
    EXPECT_EQ(header->timerText->text, "Full");
    EXPECT_EQ(header->timerText->alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_FALSE(Shown(header->plusIcon.get()));
    EXPECT_FALSE(Shown(header->unlimitedIcon.get()));

    Lives()->RemoveLife();
    Lives()->RemoveLife();
    EXPECT_EQ(header->timerText->text, "29:59") << "the countdown replaces Full";
    // The model is at 5 - 2 + 1 = 4 lives by now, but the text still reads 5; when the clip writes
    // it, it goes straight to 4 and skips 3.
    Lives()->AddAmount(1, false, 0);  // a later update: the clip writes the number
    EXPECT_EQ(header->livesAmountText->text, "5");
    EXPECT_TRUE(Shown(header->plusIcon.get()));
    EXPECT_EQ(header->timerText->alignment, engine::TextAnchor::MiddleLeft);
    StepSeconds(0.5);
    EXPECT_EQ(header->livesAmountText->text, "4");

    header->HideHeader();  // hidden, the number follows at once
    Lives()->AddAmount(1, false, 0);
    EXPECT_EQ(header->livesAmountText->text, "5");
    EXPECT_EQ(header->timerText->text, "Full");
    header->ShowHeader();

    Lives()->GiveReward(30);
    Lives()->GiveRewardAnimation(30, std::nullopt);  // the life lands at once for now
    EXPECT_TRUE(Shown(header->unlimitedIcon.get()));
    EXPECT_FALSE(Shown(header->livesAmountText.get()));
    // The reward counts in minutes: 1800 seconds less 1.1 leaves 1798.9, cut to 29:58.
    StepSeconds(1.1);
    EXPECT_EQ(header->timerText->text, "29:58");

    Lives()->OnInfinityLivesUpdated.Invoke(false, false);  // their end
    EXPECT_FALSE(Shown(header->unlimitedIcon.get()));
    EXPECT_TRUE(Shown(header->livesAmountText.get()));
    EXPECT_EQ(header->livesAmountText->text, "5");
    EXPECT_EQ(header->timerText->text, "Full");
}

// In play, a pause stores one life fewer, unless the level has already taken one through
// RemoveLife or lives are infinite; on the map nothing is held back. With 5 lives 4 are stored,
// with 3 it is 2, and the return restores the count.
TEST_F(HeaderControllerTest, LeavingTheGameDuringPlayHoldsOneLifeBackAndTheReturnGivesItBack) {
    struct Case {
        const char* name;
        bool map;
        std::function<void(LifeSO*)> before;
        int livesWhileAway;
    };
    const std::vector<Case> cases = {
        {"in play, full", false, nullptr, 4},
        {"in play, mid-countdown", false, [](LifeSO* l) { l->AddAmount(-2); l->StartRefillTimer(); }, 2},
        {"on the map", true, nullptr, 5},
        {"in play after the lost level's life", false, [](LifeSO* l) { l->RemoveLife(); }, 4},
        {"in play with infinite lives", false, [](LifeSO* l) { l->GainInfiniteLives(600, false); }, 5},
    };
    NotificationManager::Instance()->SetNotificationsAllowed(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Reset();
        PlayerPrefs::DeleteAll();
        NotificationManager::Instance()->SetNotificationsAllowed(true);
        Enter(c.map);
        if (c.before) c.before(Lives());
        const int livesBefore = Lives()->CurrentLives();
        // At 5 lives no countdown runs and the pause starts one; the return must leave the timer
        // as it was, gone in that case and still running in the mid-countdown one.
        const bool countdownBefore = SaveLoadTimeLimited("LifeRefill", 0).CheckIfTimerExists();
        world().Pause(true);
        EXPECT_EQ(SavedLives(), c.livesWhileAway);
        const int missing = 5 - c.livesWhileAway;
        EXPECT_EQ(sdk::NotificationsPlugin::Find(Lives()->notif_livesFull->ID).has_value(), missing > 0);
        world().Pause(false);
        EXPECT_EQ(Lives()->CurrentLives(), livesBefore);
        EXPECT_EQ(SavedLives(), livesBefore);
        EXPECT_EQ(SaveLoadTimeLimited("LifeRefill", 0).CheckIfTimerExists(), countdownBefore)
            << "full again: the countdown the pause started is closed";
        EXPECT_FALSE(sdk::NotificationsPlugin::Find(Lives()->notif_livesFull->ID).has_value());
    }
}

// The life is taken from the store at the pause, since a game killed in the background gets no
// later chance to do it; the countdown is stored along with it.
TEST_F(HeaderControllerTest, LeavingPlayForGoodCostsTheLife) {
    Enter(false);
    world().Pause(true);
    engine::World::Reset();  // never resumed: killed in the background
    engine::PrefsDatabase::Close();
    EXPECT_EQ(Saved(LifeSO::PREFS_NAME_CURR_LIVES), 4);
    EXPECT_TRUE(SaveLoadTimeLimited("LifeRefill", 0).CheckIfTimerExists());
}

TEST_F(HeaderControllerTest, ASecondHeaderRemovesItselfAndLeavesTheLivesRunning) {
    Enter(true);
    auto* second = engine::GameObject::Create("Header2")->AddComponent<HeaderController>();
    // Both headers share one lives model, so the duplicate's removal must not shut it down: the
    // model has to stay initialised and keep driving the first header.
    second->lifeSO = Lives();
    engine::Ref<HeaderController> ref(second);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(HeaderController::Instance(), header);
    EXPECT_TRUE(Lives()->initialized);
    Lives()->RemoveLife();
    EXPECT_EQ(header->timerText->text, "29:59");
}

TEST_F(HeaderControllerTest, TheCoinsPlusStepsBackOnlyFromAnOpenPopupAndOpensTheShop) {
    scenes::RegisterAll();
    world().LoadSceneNow("Map");
    StepSeconds(1);
    header = HeaderController::Instance();
    ASSERT_NE(header, nullptr);
    auto* back = BackButtonLogic::Instance();
    ASSERT_NE(back, nullptr);
    // Copies the names on the back stack, the top one last, so that a snapshot can be compared
    // after later clicks.
    const auto names = [back] {
        std::vector<std::string> out;
        for (const auto& e : back->st) out.push_back(e.name);
        return out;
    };
    const std::vector<std::string> base = names();

    header->DisableButtonClicks();
    header->ButtonClicked_CoinsPlus();
    EXPECT_EQ(names(), base) << "ignored while clicks are off";
    header->EnableButtonClicks();

    Lives()->RemoveLife();
    header->OpenMoreLivesPopup();
    StepSeconds(1);
    ASSERT_FALSE(names().empty());
    ASSERT_EQ(names().back(), HeaderController::LIVES_POPUP);
    header->ButtonClicked_CoinsPlus();
    StepSeconds(1);
    std::vector<std::string> expected = base;
    expected.push_back(HeaderController::SHOP_MENU);
    EXPECT_EQ(names(), expected) << "the popup was stepped back from, then the shop opened";

    header->ButtonClicked_CoinsPlus();  // no popup on top: no back step, the shop again
    StepSeconds(1);
    EXPECT_EQ(names().back(), HeaderController::SHOP_MENU);
    EXPECT_NE(std::find(names().begin(), names().end(), base.front()), names().end())
        << "the screen under the shop is not stepped back from";
}

}  // namespace
