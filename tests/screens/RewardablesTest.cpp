/*
 * Checks how coins and lives are granted and shown, and how a reward line passes its amount or
 * text to the kind it names. Granting and showing are separate calls: GiveReward changes the
 * balance, and the animation calls put a flight or a card on screen. Where coins go depends on the
 * header: without one they are added to the stored total, with one the header is told to save them
 * ahead of the flight. The first fixture uses a recording header, the second the real one, so that
 * stored and displayed balances can be compared while coins are in the air.
 */
#include <gtest/gtest.h>

#include "core/PlayerPrefsVariableManager.h"
#include "economy/LifeRewardHelper.h"
#include "economy/LifeSO.h"
#include "engine/ui/Text.h"
#include "core/RemoteConfigDefaultValuesHelper.h"
#include "scenes/HeaderBar.h"
#include "screens/HeaderController.h"
#include "engine/Resources.h"
#include "screens/ItemCurrencyData.h"
#include "screens/RewardItem.h"
#include "tests/screens/RewardsFixture.h"

using engine::PlayerPrefs;

namespace {

// A kind that records how it was asked to show itself.
class RecordingRewardable : public Rewardable {
public:
    std::string shown;
    bool described = false;
    // Keeps the text and the description flag, which are what a line decides; position and scale
    // are dropped.
    void GiveRewardAnimationFade(const std::string& amount, bool hasDescription, Position, float) override {
        shown = amount;
        described = hasDescription;
    }
};

class RewardablesTest : public RewardsFixture {
protected:
    ItemCurrencyData* coins() { return engine::Resources::Load<ItemCurrencyData>("Economy/Coins"); }
    // Flights already marked for destruction are left out, so the figure covers only those still
    // running.
    int FlightsOnScreen() const {
        int n = 0;
        for (auto* go : engine::World::Get().objects()) n += go->name() == "CoinsFlight" && !go->IsDestroyPending();
        return n;
    }
};

TEST_F(RewardablesTest, TheCoinsAssetIsTheCurrencyWithItsIcons) {
    EXPECT_EQ(coins()->GetName(), "Coins");
    EXPECT_EQ(coins()->GetThumb(nullptr), "UI/Coin");
    EXPECT_EQ(coins()->GetThumbGray(), "UI/Coin");
}

TEST_F(RewardablesTest, CoinsWithoutAHeaderGoStraightToTheStoredTotal) {
    // Without the recorder this fixture has no header at all, which is what sends the coins
    // straight to storage.
    RewardHeader::Override(nullptr);
    coins()->GiveReward(250);
    // The default of -1 tells a missing key from a stored 0. The totals run 0 + 250 = 250, then
    // 250 + 50 = 300.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins", -1), 250) << "from 0 when the key is absent";
    coins()->GiveReward(50);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins", -1), 300);
    Step(3);
    EXPECT_EQ(FlightsOnScreen(), 0) << "and nothing shows";
}

TEST_F(RewardablesTest, CoinsWithAHeaderAreSavedAheadAndShownWhenAnimated) {
    BuildDispatcher();
    coins()->GiveReward(120);
    EXPECT_EQ(header.savedAhead, 120);
    // The grant must not be written here as well, or the same 120 coins would count twice.
    EXPECT_FALSE(PlayerPrefs::HasKey("TotalCoins")) << "the header saves them";
    EXPECT_EQ(FlightsOnScreen(), 0);
    coins()->GiveRewardAnimation(120);
    EXPECT_EQ(FlightsOnScreen(), 1);
    EXPECT_FALSE(InputOn()) << "the coins flight holds input";
    // A card asked of coins flies them into the header instead.
    RewardItem{coins(), 40, ""}.GiveRewardAnimationFade({}, 1);
    // No frame has passed since the first flight left, so both are counted: the one asked for
    // directly and the one that replaced the card.
    EXPECT_EQ(FlightsOnScreen(), 2);
}

TEST_F(RewardablesTest, ALineShowsItsNumberOrItsDescriptionExactly) {
    RecordingRewardable kind;
    // Without a description the number goes over as plain "3" with the flag off; with one, "30m"
    // goes over unchanged and the flag is on.
    RewardItem{&kind, 3, ""}.GiveRewardAnimationFade({}, 1);
    EXPECT_EQ(kind.shown, "3");
    EXPECT_FALSE(kind.described);
    RewardItem{&kind, 30, "30m"}.GiveRewardAnimationFade({}, 1);
    EXPECT_EQ(kind.shown, "30m");
    EXPECT_TRUE(kind.described);
    // A line with no item logs and returns instead of calling through null.
    RewardItem{nullptr, 3, ""}.GiveRewardAnimationFade({}, 1);
    EXPECT_TRUE(Logged("without an item"));
}

TEST_F(RewardablesTest, AddingToTheBalanceIsForTheCurrencyNamedCoinsOnly) {
    // Letter case does not matter for the name, but it has to be the whole word: an empty name or
    // another currency adds nothing.
    const std::pair<const char*, int> cases[] = {{"Coins", 10}, {"COINS", 10}, {"coins", 10}, {"Gems", 0}, {"", 0}};
    for (auto& [name, added] : cases) {
        header.coinsAdded = 0;
        ItemCurrencyData currency;
        currency.name = name;
        currency.AddAmount(10);
        EXPECT_EQ(header.coinsAdded, added) << name;
    }
}

TEST_F(RewardablesTest, AuthoredLinesFindTheirRewardableByName) {
    RewardItem::Authored line{"Coins", 500, ""};
    // Resolving is left to the caller's lookup, so a line holds only a name until then. An unknown
    // name gives a null item and a log entry.
    auto lookup = [this](const std::string& n) -> Rewardable* { return n == "Coins" ? coins() : nullptr; };
    RewardItem item = line.Resolve(lookup);
    // Compares pointers, so it relies on repeated loads of the asset returning the same object.
    EXPECT_EQ(item.item, coins());
    EXPECT_EQ(item.amount, 500);
    EXPECT_EQ((RewardItem::Authored{"Diamonds", 1, ""}.Resolve(lookup).item), nullptr);
    EXPECT_TRUE(Logged("'Diamonds' names no rewardable"));
}

}  // namespace

namespace {

// The scene's own header: coins granted ahead of their flight and coins spent
// while the flight is in the air.
class RewardsWithHeaderTest : public RewardsFixture {
protected:
    HeaderController* realHeader = nullptr;
    void BuildHeaderCounters() override { realHeader = scenes::BuildHeader(true); }
    void SetUp() override {
        RewardsFixture::SetUp();
        // Must be stored before the frames below, since the header reads its opening balance of
        // 100 from here.
        engine::PlayerPrefs::SetInt("TotalCoins", 100);
        // Takes the recorder away so that reward calls reach the real header.
        RewardHeader::Override(nullptr);
        Step(2);  // the balances load on the first frame
    }
    ItemCurrencyData* coins() { return engine::Resources::Load<ItemCurrencyData>("Economy/Coins"); }
};

TEST_F(RewardsWithHeaderTest, CoinsSpentWhileGrantedCoinsFlyLeaveBothBalancesRight) {
    ASSERT_NE(HeaderController::Instance(), nullptr);
    auto* d = BuildDispatcher();
    ASSERT_EQ(realHeader->CurrentCoins(), 100);
    // The two balances part here: 150 stored, 100 shown. Spending 30 in mid-flight must reach
    // both, so each ends at 100 + 50 - 30 = 120.
    coins()->GiveReward(50);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins", 0), 150) << "stored at once";
    EXPECT_EQ(realHeader->CurrentCoins(), 100) << "shown on landing";
    coins()->GiveRewardAnimation(50);
    StepSeconds(0.5);
    realHeader->RemoveCoins(30);
    // The flag stays up while the granted coins are on their way; once it drops, the shown and
    // stored balances can be compared.
    SecondsUntil([&] { return !PlayerPrefsVariableManager::dontSaveToPrefs; }, 4);
    EXPECT_EQ(realHeader->CurrentCoins(), 120);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins", 0), 120);
    EXPECT_NE(d, nullptr);
}

}  // namespace

namespace {

TEST_F(RewardsWithHeaderTest, ALivesLineFliesIntoVisibleLivesAndRisesAsACardOtherwise) {
    auto* d = BuildDispatcher();
    ASSERT_NE(d, nullptr);
    LifeSO* lives = LifeSO::Get();
    auto onScreen = [](const char* name) {
        int n = 0;
        for (auto* go : engine::World::Get().objects()) n += go->name() == name && !go->IsDestroyPending();
        return n;
    };
    RewardItem{lives, 30, ""}.GiveRewardAnimationFade({}, 1);
    StepSeconds(0.4);
    EXPECT_EQ(onScreen("LifeFlight"), 0) << "the life leaves half a second later";
    // Now 0.55 s in, just past the half-second wait; the check at 0.4 s shows that the flight did
    // not leave early.
    StepSeconds(0.15);
    ASSERT_EQ(onScreen("LifeFlight"), 1);
    auto* flight = engine::GameObject::Find("LifeFlight")->GetComponent<LifeRewardHelper>();
    EXPECT_FLOAT_EQ(flight->GetTotalMovingDuration(), 1.0f) << "0.3 s rise and a 0.7 s curve";
    EXPECT_FALSE(flight->infiniteIcon->activeSelf());
    EXPECT_EQ(onScreen("RewardCard"), 0);

    realHeader->HideHeader();
    // Gives each of the two cards its own place; with the header hidden there is no life counter
    // to fly into.
    d->AddManualFadePositions({{200, 400, 0}, {500, 400, 0}});
    RewardItem{lives, 30, ""}.GiveRewardAnimationFade({}, 1);
    RewardItem{lives, 30, "30m"}.GiveRewardAnimationFade({}, 1);
    std::vector<std::string> texts;
    for (auto* go : engine::World::Get().objects())
        if (go->name() == "RewardCard") texts.push_back(go->GetComponentInChildren<engine::Text>()->text);
    // The comparison is ordered, so it counts on the world listing the cards as they were made. A
    // bare number gains an "x", a description does not.
    EXPECT_EQ(texts, (std::vector<std::string>{"x30", "30m"}));
}

TEST_F(RewardsWithHeaderTest, TheFlyingLifeShowsTheInfinityMarkWhileInfiniteLivesRun) {
    BuildDispatcher();
    LifeSO* lives = LifeSO::Get();
    // Grants the infinite lives first, because the mark on the flying life depends on their being
    // active.
    lives->GiveReward(30);
    ASSERT_TRUE(lives->InfiniteLivesActive());
    lives->GiveRewardAnimation(30, {});
    // Lives leave after half a second, so the flight exists by now but has not yet landed.
    StepSeconds(0.55);
    auto* flight = engine::GameObject::Find("LifeFlight");
    ASSERT_NE(flight, nullptr);
    EXPECT_TRUE(flight->GetComponent<LifeRewardHelper>()->infiniteIcon->activeSelf());
}

}  // namespace
