/*
 * Tests when the rate popup is due, what its three buttons do, and which analytics events follow.
 * SetUp fixes the level and delay settings, builds a menu scene around the popup template and
 * records events in a sink. Tests then set the unlocked level, ask MapController whether the
 * prompt is due, and press buttons through Press. Rating and declining both end the prompts for
 * good, while postponing only stores a time to wait from.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/BrovikUtils.h"
#include "core/CUtils.h"
#include "core/RatePopupHelper.h"
#include "screens/BackButtonLogic.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"
#include "engine/EncryptedPrefs.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/PointerEventData.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "level/LevelController.h"
#include "scenes/DialogTemplates.h"
#include "screens/MapController.h"
#include "sdk/Analytics.h"
#include "sdk/Platform.h"
#include "screens/TutorialEvents.h"
#include "tests/support/TestWorld.h"

namespace {

class RatePromptTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        sdk::Analytics::SetCloud(cloud);
        sdk::Platform::ClearOpened();
        // These statics persist between tests, so each test starts from the same limits. A
        // minTimeRate of 0 lets the level alone decide whether the prompt is due.
        MapController::levelRate = 14;
        MapController::levelRateModulo = 10;
        MapController::minTimeRate = 0;
        RatePopupHelper::eventTriggered_TutorialOpen = false;
        // The templates must be registered before the popup can be instantiated from its name
        // below.
        scenes::RegisterDialogTemplates();
        // The map's popup, without its animation.
        engine::GameObject* menus = engine::GameObject::Create("Menus");
        menus->AddComponent<MenuManager>()->popupsHolder = menus->transform();
        menus->AddComponent<BackButtonLogic>();
        popup = engine::Templates::Instantiate("Popups/RatePopup", menus->transform());
        popup->AddComponent<Menu>()->useAnimation = false;
        Step();
    }
    void TearDown() override {
        sdk::Analytics::Reset();
        TestWorld::TearDown();
    }
    // Clicks the real button under the popup's Panel, then runs a frame so that the effects of the
    // click are in place before the caller checks them.
    void Press(const char* button) {
        popup->transform()->Find(std::string("Panel/") + button)->gameObject()->GetComponent<engine::Button>()->OnPointerClick(
            engine::PointerEventData{});
        Step();
    }
    std::vector<std::string> Sent() const {
        std::vector<std::string> names;
        for (auto& e : cloud->events) names.push_back(e.name);
        return names;
    }

    std::shared_ptr<sdk::RecordingSink> cloud = std::make_shared<sdk::RecordingSink>();
    engine::GameObject* popup = nullptr;
};

TEST_F(RatePromptTest, ThePromptAsksAtLevelFourteenAndLaterMultiplesOfTen) {
    std::vector<int> asked;
    for (int level = 1; level <= 45; ++level) {
        LevelController::SetUnlockLevel(level);
        if (MapController::RatePopupDue()) asked.push_back(level);
    }
    // Level 10 is a multiple of ten but lies below 14, so it does not ask. From 14 on, 14 itself
    // and then 20, 30 and 40 do.
    EXPECT_EQ(asked, (std::vector<int>{14, 20, 30, 40}));
    MapController::levelRateModulo = 0;  // a remote value that would divide by zero
    LevelController::SetUnlockLevel(20);
    EXPECT_FALSE(MapController::RatePopupDue());
    // The first prompt compares with levelRate alone, so it still works when the modulo is 0.
    LevelController::SetUnlockLevel(14);
    EXPECT_TRUE(MapController::RatePopupDue());
}

TEST_F(RatePromptTest, RatingOpensTheStorePageAndEndsThePromptsForGood) {
    LevelController::SetUnlockLevel(14);
    ASSERT_TRUE(MapController::OpenRatePopupIfDue());
    EXPECT_TRUE(popup->activeSelf());
    Press("ButtonRate");
    EXPECT_FALSE(popup->activeSelf());
    ASSERT_EQ(sdk::Platform::Opened().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(sdk::Platform::Opened()[0].rfind("market://details?id=", 0), 0u);
    EXPECT_TRUE(CUtils::IsGameRated());
    // The tutorial hears of the popup's close, which the menu framework may report before or after.
    EXPECT_THAT(Sent(), ::testing::UnorderedElementsAre("Game_Rated_Yes", "Tutorial_Hide_Rate"));
    // Level 20 would be due by the level rule, so a refusal here comes from the stored rating.
    LevelController::SetUnlockLevel(20);
    EXPECT_FALSE(MapController::OpenRatePopupIfDue());
}

TEST_F(RatePromptTest, NoThanksEndsThePromptsWithoutTheStore) {
    Press("ButtonNoThanks");
    EXPECT_TRUE(CUtils::IsGameRated());
    EXPECT_TRUE(sdk::Platform::Opened().empty());
    // The popup was not opened through OpenRatePopupIfDue here, so no Tutorial_Hide_Rate event
    // accompanies the answer.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Game_Rated_No"}));
}

TEST_F(RatePromptTest, RemindMeLaterWaitsOutTheRemoteDelayOnTheLocalClock) {
    MapController::minTimeRate = 86400;
    LevelController::SetUnlockLevel(20);
    const double before = CUtils::GetCurrentTime();
    Press("ButtonLater");
    EXPECT_DOUBLE_EQ(Brovik::Utils::GetAskRateTime(), before);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Game_Rated_Later"}));
    // One second short of the 86400-second delay the prompt stays away; two more seconds bring the
    // wait to 86401 and it is due.
    clock.Advance(86399);
    EXPECT_FALSE(MapController::RatePopupDue());
    clock.Advance(2);
    EXPECT_TRUE(MapController::RatePopupDue());
}

TEST_F(RatePromptTest, TheTutorialHearsOfTheClosedPopupOncePerInstallationAndOnlyWhenItOpenedIt) {
    popup->SetActive(true);
    popup->SetActive(false);
    EXPECT_TRUE(Sent().empty());
    // Closing the popup reports to the tutorial only while this flag is up, and the close lowers
    // it again.
    RatePopupHelper::eventTriggered_TutorialOpen = true;
    popup->SetActive(true);
    popup->SetActive(false);
    EXPECT_FALSE(RatePopupHelper::eventTriggered_TutorialOpen);
    // Raised a second time to show that the stored record, and not the flag, prevents a repeat of
    // the event.
    RatePopupHelper::eventTriggered_TutorialOpen = true;
    popup->SetActive(true);
    popup->SetActive(false);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Tutorial_Hide_Rate"}));
    // Sent events are kept by their line in the list of tutorial events.
    const TutorialEvents listed = TutorialEvents::Load();
    ASSERT_TRUE(listed.CheckIfEventTriggered("Tutorial_Hide_Rate"));
    int id = 0;
    for (const auto& e : listed.eventsList)
        if (e.name == "Tutorial_Hide_Rate") id = e.id;
    // With a single event sent, the stored text is just that event's id, without a separator.
    EXPECT_EQ(engine::PlayerPrefs::GetString("TutEventsTriggered"), std::to_string(id));
}

TEST_F(RatePromptTest, TheAskTimeIsZeroUntilStored) {
    EXPECT_EQ(Brovik::Utils::GetAskRateTime(), 0.0);
    // Reading the time must not create the key, so an absent entry stays absent.
    EXPECT_FALSE(engine::EncryptedPrefs::HasKey("ask_rate_time"));
}

}  // namespace
