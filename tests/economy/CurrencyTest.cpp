// The coin button and the template coin store.
#include <gtest/gtest.h>

#include "economy/ButtonAddCurrency.h"
#include "economy/CurrencyController.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/ui/Button.h"
#include "screens/ItemCurrencyData.h"
#include "sdk/AdMediation.h"
#include "tests/economy/MapSceneFixture.h"

namespace {

class CurrencyTest : public MapSceneFixture {
protected:
    // The video test leaves a value in the settings; it is cleared here so that the next test does
    // not start with it.
    void TearDown() override {
        engine::Settings::Clear();
        MapSceneFixture::TearDown();
    }
    // The amount and the graphics are set before Step(), so the button's first frame already finds
    // them.
    ButtonAddCurrency* MakeButton(int gold) {
        engine::GameObject* go = engine::GameObject::Create("AddCoins", menus->popupsHolder.get());
        go->AddComponent<engine::Button>();
        auto* b = go->AddComponent<ButtonAddCurrency>();
        b->goldAmountToAdd = gold;
        b->coinsGraphicsSO = engine::Resources::Load<ItemCurrencyData>("Economy/Coins");
        Step();
        return b;
    }
    // Reads the saved count past the header, so a test can tell coins saved from coins shown.
    static int Stored() { return engine::PlayerPrefs::GetInt(HeaderController::TOTAL_COINS_KEY, 0); }
};

// The 500 on top of 100 must reach the store at once, but the header only after the popup closes.
// The refresh in between checks that the coins are not added twice, which would end at 1,100
// instead of 600.
TEST_F(CurrencyTest, TheCoinButtonGrantsItsCoinsOnceWhateverLandsMeanwhile) {
    SetCoins(100);
    ButtonAddCurrency* button = MakeButton(500);
    int extra = 0;
    button->OnRewardVideoCompletedAdditionalAction.push_back([&extra] { ++extra; });
    button->button->onClick.Invoke();
    StepSeconds(0.5);
    EXPECT_TRUE(MenuNamed(ButtonAddCurrency::ITEM_POPUP)->IsOpen());
    EXPECT_EQ(Stored(), 600) << "saved at once";
    EXPECT_EQ(HeaderController::Instance()->CurrentCoins(), 100) << "shown when the popup has gone";
    // Another flight lands meanwhile: the counter catches up with the store, nothing more.
    HeaderController::Instance()->Coins_RefreshTextOnly();
    StepSeconds(2.5);
    EXPECT_FALSE(MenuNamed(ButtonAddCurrency::ITEM_POPUP)->IsOpen());
    EXPECT_EQ(HeaderController::Instance()->CurrentCoins(), 600);
    EXPECT_EQ(Stored(), 600);
    EXPECT_EQ(extra, 1);
}

TEST_F(CurrencyTest, AVideoButtonAsksForAVideoWithNoPlacementAndGrantsNothing) {
    engine::Settings::Set(sdk::AdMediation::VIDEO_SETTING, "completed");
    SetCoins(100);
    ButtonAddCurrency* button = MakeButton(500);
    button->watchVideoToAddCurrency = true;
    button->button->onClick.Invoke();
    // The grant in the test above is over after 0.5 + 2.5 s, so three seconds would show one here
    // too.
    StepSeconds(3);
    EXPECT_EQ(HeaderController::Instance()->CurrentCoins(), 100);
    EXPECT_FALSE(HeaderController::CoinsSavedAhead());
}

TEST_F(CurrencyTest, TheTemplateStoreRefusesADebitLargerThanItsBalance) {
    EXPECT_EQ(CurrencyController::GetBalance(), CurrencyController::DEFAULT_CURRENCY);
    int changed = 0, increased = 0;
    engine::ScopedConnection a = CurrencyController::onBalanceChanged.Connect([&changed] { ++changed; });
    engine::ScopedConnection b =
        CurrencyController::onBallanceIncreased.Connect([&increased](int n) { increased += n; });
    CurrencyController::SetBalance(9);
    EXPECT_FALSE(CurrencyController::DebitBalance(10));
    EXPECT_EQ(CurrencyController::GetBalance(), 9);
    // Still 0 after both SetBalance(9) and the refused debit: neither raises the event. The credit
    // then makes 15 and the debit of 10 leaves 5; these two calls are the 2 changes counted below.
    EXPECT_EQ(changed, 0);
    CurrencyController::CreditBalance(6);
    EXPECT_TRUE(CurrencyController::DebitBalance(10));
    EXPECT_EQ(CurrencyController::GetBalance(), 5);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(increased, 6);
}

}  // namespace
