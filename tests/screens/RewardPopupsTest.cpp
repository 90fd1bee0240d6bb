/*
 * Drives the item popup and the reward screen popup on small hand-built objects, without the menu
 * manager that normally opens them. The tests call the open and close handlers themselves, in the
 * order the helpers rely on, and then step time to watch the delayed parts. For the item popup
 * these are a reset of its rows and the return of the header's coins button, both running after
 * the popup is switched off. For the reward screen they are the late claim button, its text and
 * the particles.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ItemCurrencyData.h"
#include "screens/ItemPopupHelper.h"
#include "screens/RewardScreenPopupHelper.h"
#include "tests/screens/RewardsFixture.h"

using engine::GameObject;

namespace {

// Builds the popup under a separate manager object, so that something stays active to run the
// clean-up once the popup itself is off.
class ItemPopupTest : public RewardsFixture {
protected:
    GameObject* popup = nullptr;
    ItemPopupHelper* helper = nullptr;
    GameObject* manager = nullptr;

    void SetUp() override {
        RewardsFixture::SetUp();
        manager = GameObject::Create("MenuManager");
        popup = GameObject::Create("ItemPopupHolder", manager->transform());
        popup->SetActive(false);
        helper = popup->AddComponent<ItemPopupHelper>();
        // The delayed clean-up belongs to this behaviour on the manager, not to the popup, and so
        // survives the popup being deactivated.
        helper->cleanupOwner = manager->AddComponent<engine::Behaviour>();
        GameObject* rows = GameObject::Create("Rows", popup->transform());
        // The six rows get the same parts, so a test can fill whichever it likes and read the
        // others as untouched.
        for (auto* row : {&helper->item1Holder, &helper->item2Holder, &helper->item3Holder, &helper->item4Holder,
                          &helper->item5Holder, &helper->item6Holder}) {
            GameObject* go = GameObject::Create("Row", rows->transform());
            row->itemGameObject = go;
            row->icon = GameObject::Create("Icon", go->transform())->AddComponent<engine::Image>();
            row->itemNameText = GameObject::Create("Name", go->transform())->AddComponent<engine::Text>();
            row->amountText = GameObject::Create("Amount", go->transform())->AddComponent<engine::Text>();
        }
        helper->HideAllRows();  // as the popup's template makes it
    }
    void Open() {
        popup->SetActive(true);
        helper->OnPopupOpened();
    }
    // The popup leaves: the menu switches its object off at once.
    void Close() {
        // The handler runs while the popup is still active and the object goes off straight after,
        // which leaves the clean-up to finish without it.
        helper->OnPopupClosed();
        popup->SetActive(false);
    }
    bool Shown(const ItemPopupHelper::ItemLayoutHolder& row) const { return row.itemGameObject->activeSelf(); }
};

TEST_F(ItemPopupTest, RowsShowWhatTheCallerFilledAndTheRestStayHidden) {
    ItemCurrencyData coins;
    coins.name = "Coins";
    coins.icon = "UI/Coin";
    helper->SetupItem1(ShopConfigSO::ShopItemCurrency{&coins, 1500});
    // An explicit text wins over the number: 30 with "30m" shows "30m", while row three has only
    // its number 2 and shows "x2".
    helper->SetupItem2("UI/Heart", "Life", 30, "30m");
    helper->SetupItem3("UI/Star", "Star", 2);
    // A line whose power-up is null must leave its row hidden, whatever its count says.
    helper->SetupItem4(ShopConfigSO::ShopItemPowerUp{nullptr, 3});
    Open();
    EXPECT_EQ(helper->item1Holder.amountText->text, "x1,500");
    EXPECT_EQ(helper->item1Holder.icon->sprite, "UI/Coin");
    EXPECT_EQ(helper->item2Holder.amountText->text, "30m");
    EXPECT_EQ(helper->item3Holder.amountText->text, "x2");
    EXPECT_TRUE(Shown(helper->item1Holder) && Shown(helper->item2Holder) && Shown(helper->item3Holder));
    EXPECT_FALSE(Shown(helper->item4Holder)) << "a row without its power-up";
    EXPECT_FALSE(Shown(helper->item5Holder) || Shown(helper->item6Holder));
    EXPECT_EQ(header.Count("DisableButtonClicks"), 1);
}

TEST_F(ItemPopupTest, TheCleanUpOutlivesThePopupAndTheCoinsButtonComesBack) {
    helper->SetupItem1("UI/Coin", "Coins", 5);
    Open();
    Close();
    // The clean-up has two stages. At 1.05 s the rows are reset but the button is still off; at
    // 2.05 s the button is back.
    StepSeconds(1.05);
    EXPECT_FALSE(Shown(helper->item1Holder)) << "rows reset a second after closing";
    EXPECT_EQ(header.Count("EnableButtonClicks"), 0);
    StepSeconds(1.0);
    EXPECT_EQ(header.Count("EnableButtonClicks"), 1) << "two seconds after closing";
}

TEST_F(ItemPopupTest, OpeningAgainSoonKeepsTheNewRows) {
    helper->SetupItem1("UI/Coin", "Coins", 5);
    Open();
    Close();
    StepSeconds(0.5);
    // Filled before the second opening, so the reopened popup must neither clear this row itself
    // nor let the earlier clean-up do it.
    helper->SetupItem2("UI/Heart", "Life", 1);
    Open();
    // Now 3 s after the first close, past both of its stages at 1 and 2 s. Reopening must
    // therefore have cancelled them.
    StepSeconds(2.5);
    EXPECT_TRUE(Shown(helper->item2Holder));
    EXPECT_EQ(header.Count("EnableButtonClicks"), 0) << "the button stays off while the popup is open";
    Close();
    StepSeconds(2.1);
    // One call, not two: the first close's pending return was dropped rather than put off.
    EXPECT_EQ(header.Count("EnableButtonClicks"), 1);
}

// The object stays inactive while its fields are wired and is switched on last, because the hidden
// starting state is read right after activation.
class RewardScreenPopupTest : public RewardsFixture {
protected:
    RewardScreenPopupHelper* helper = nullptr;
    void SetUp() override {
        RewardsFixture::SetUp();
        GameObject* popup = GameObject::Create("RewardScreenPopup");
        popup->SetActive(false);
        helper = popup->AddComponent<RewardScreenPopupHelper>();
        helper->tapToClaimText = GameObject::Create("TapText", popup->transform())->AddComponent<engine::Text>();
        helper->tapToClaimButton = GameObject::Create("TapButton", popup->transform())->AddComponent<engine::Button>();
        helper->rewardParticles = GameObject::Create("Particles", popup->transform())->transform();
        popup->SetActive(true);
    }
};

TEST_F(RewardScreenPopupTest, TheClaimAppearsAfterAMomentAndItsListenersGoOnClose) {
    EXPECT_FLOAT_EQ(helper->tapToClaimText->color.a, 0);
    EXPECT_FALSE(helper->tapToClaimButton->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(helper->rewardParticles->localScale().x, 0.001f);
    // Input starts off, as if held by whoever opened the popup, so that the helper can be seen
    // giving it back.
    eventSystem->SetActive(false);
    helper->OnMenuOpened();
    StepSeconds(1.2);
    EXPECT_FALSE(helper->tapToClaimButton->gameObject()->activeSelf());
    // At 1.2 s the button is still hidden and at 1.3 s it is there with input on, which brackets
    // the delay to a tenth of a second.
    StepSeconds(0.1);
    EXPECT_TRUE(helper->tapToClaimButton->gameObject()->activeSelf());
    EXPECT_TRUE(InputOn());
    StepSeconds(1.05);
    EXPECT_FLOAT_EQ(helper->tapToClaimText->color.a, 1);

    // The particles grow on this separate call and not on opening.
    helper->ScaleParticles();
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(helper->rewardParticles->localScale().x, 1);
    int claimed = 0;
    helper->AssignActionToButton([&] { ++claimed; });
    helper->tapToClaimButton->onClick.Invoke();
    EXPECT_EQ(claimed, 1);
    // Claiming takes input away again, and the particles shrink back to their starting scale
    // within 0.4 s.
    EXPECT_FALSE(InputOn());
    StepSeconds(0.4);
    EXPECT_NEAR(helper->rewardParticles->localScale().x, 0.001f, 1e-5f);
    // With no menu here to close the popup, the handler that clears the claim listeners is called
    // by hand.
    helper->OnMenuClosed();
    EXPECT_EQ(helper->tapToClaimButton->onClick.Count(), 0u);
}

}  // namespace
