// The reward popups as the map's menus, and the map's own dispatcher.
#include <gtest/gtest.h>

#include "scenes/MapScene.h"
#include "scenes/Scenes.h"
#include "screens/ItemPopupHelper.h"
#include "screens/MenuManager.h"
#include "screens/RewardScreenPopupHelper.h"
#include "tests/screens/RewardsFixture.h"

namespace {

// Runs the popups inside the real map scene, with a recording header in place of the map's own so
// that calls to it can be counted.
class RewardMenusTest : public TestWorld {
protected:
    RecordingHeader header;
    void SetUp() override {
        TestWorld::SetUp();
        scenes::RegisterAll();
        world().LoadSceneNow(scenes::MAP_SCENE);
        Step();
        // Installed after the scene has loaded and run a frame, so the recorder receives the calls
        // made from here on.
        RewardHeader::Override(&header);
    }
    void TearDown() override {
        // The recorder is a member of the fixture, so the global pointer to it is cleared before
        // the world is torn down and the member dies.
        RewardHeader::Override(nullptr);
        TestWorld::TearDown();
    }
};

TEST_F(RewardMenusTest, TheItemPopupShowsTheFilledRowsAndCleansUpAfterItHasGone) {
    MenuManager* menus = MenuManager::Instance();
    ASSERT_NE(menus, nullptr);
    auto* popup = menus->popupsHolder->Find("ItemPopupHolder");
    ASSERT_NE(popup, nullptr);
    auto* helper = popup->gameObject()->GetComponentInChildren<ItemPopupHelper>(true);
    ASSERT_NE(helper, nullptr);
    // The row is filled before the menu opens, and opening must keep it; the second row is left
    // alone and has to stay hidden.
    helper->SetupItem1("UI/Coin", "Coins", 1500);
    menus->OpenPopUpMenu("ItemPopupHolder");
    StepSeconds(1);
    EXPECT_TRUE(helper->item1Holder.itemGameObject->activeInHierarchy());
    EXPECT_FALSE(helper->item2Holder.itemGameObject->activeInHierarchy());
    EXPECT_EQ(helper->item1Holder.amountText->text, "x1,500");
    EXPECT_EQ(header.Count("DisableButtonClicks"), 1);
    menus->ClosePopUpMenu("ItemPopupHolder");
    // Its close handlers run once it has left; the clean-up takes two seconds from there.
    StepSeconds(0.5);
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "the popup has left";
    // Together 2.6 s since the close was asked for, enough for the popup to leave within the first
    // 0.5 s and for the two-second clean-up after it.
    StepSeconds(2.1);
    // Asks for the row's own switch, because under an inactive popup activeInHierarchy would be
    // false even without a reset.
    EXPECT_FALSE(helper->item1Holder.itemGameObject->activeSelf()) << "its rows were reset all the same";
    EXPECT_EQ(header.Count("EnableButtonClicks"), 1) << "and the coins plus button is back";
}

TEST_F(RewardMenusTest, TheRewardScreenClaimsOnceAndForgetsItsListeners) {
    MenuManager* menus = MenuManager::Instance();
    menus->OpenPopUpMenu("RewardScreenPopup");
    auto* helper = menus->popupsHolder->Find("RewardScreenPopup")->gameObject()
                       ->GetComponentInChildren<RewardScreenPopupHelper>(true);
    ASSERT_NE(helper, nullptr);
    // The claim button comes up between 1.2 and 1.3 s after opening, so a shorter wait would find
    // it hidden.
    StepSeconds(1.3);
    EXPECT_TRUE(helper->tapToClaimButton->gameObject()->activeInHierarchy());
    int claimed = 0;
    helper->AssignActionToButton([&] { ++claimed; });
    helper->tapToClaimButton->onClick.Invoke();
    EXPECT_EQ(claimed, 1);
    // No close is asked for here: the claim itself leads to the popup closing, and that clears the
    // listeners.
    StepSeconds(1.5);
    EXPECT_EQ(helper->tapToClaimButton->onClick.Count(), 0u) << "cleared when the popup closed";
}

TEST_F(RewardMenusTest, TheMapHasItsDispatcherWithEveryEntryBound) {
    auto* d = RewardsDispatcherController::Current();
    ASSERT_NE(d, nullptr);
    // Exactly one listener per entry means the landing was bound, and bound once; a second binding
    // would run the landing twice.
    for (const char* key : {"coins", "stars", "life", "balls"}) EXPECT_EQ(d->GetRewardAnimation(key)->OnCompleted.Count(), 1u);
    EXPECT_FALSE(Logged("no object")) << "every path of the scene's data resolves";
}

}  // namespace
