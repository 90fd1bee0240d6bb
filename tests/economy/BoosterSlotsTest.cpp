// The booster slots and the buy popups on the map: the slot states and taps, a
// bought booster shown selected back in its popup, the unlock that holds the
// popup's Play until its free minutes begin, the power-up button's multiple
// count, and where a shortage of coins leads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/TooltipHelper.h"
#include "data/AppStateData.h"
#include "economy/BoosterDataSO.h"
#include "economy/BuyBoostersPopupHelper.h"
#include "economy/BuyPowerUpButton.h"
#include "economy/PowerUpData.h"
#include "economy/PrePlayBoosterHelper.h"
#include "economy/ShopController.h"
#include "economy/SpecialOfferManager.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Text.h"
#include "level/LevelAnalytics.h"
#include "level/LevelController.h"
#include "level/MissionsBoostersHelperBase.h"
#include "level/PrePlayBoosterGameplayHandler.h"
#include "scenes/BoosterSlotObjects.h"
#include "scenes/MapScene.h"
#include "scenes/Scenes.h"
#include "screens/HeaderController.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"
#include "sdk/AdMediation.h"
#include "tests/economy/MapSceneFixture.h"

namespace {

using State = PrePlayBoosterHelper::BoosterState;

// A level-start popup as far as the slots see it: it hears of unlocks.
class RecordingHost : public MissionsBoostersHelperBase {
public:
    int unlocking = 0, unlocked = 0;
    // Play is free when each started unlock has also been reported as ended. Counting both sides,
    // rather than keeping a flag, also holds when several slots unlock at once, and 0 equal to 0
    // leaves Play enabled at the start.
    bool PlayEnabled() const { return unlocking == unlocked; }
    void BoosterUnlocking() override { ++unlocking; }
    void BoosterUnlocked() override { ++unlocked; }
};

// Stands in for the real offers and notes each one shown as its placement name followed by its
// index, such as "ChestOffer0".
class RecordingOffers : public SpecialOfferManager::Offers {
public:
    bool chestAvailable = true;
    std::vector<std::string> shown;
    bool ShowSpecialOfferOnce(SpecialOfferManager::SpecialOfferPlacement p, int index, bool) override {
        // A refused offer is not recorded, so the list holds only offers that the caller was told
        // are showing.
        if (!chestAvailable) return false;
        shown.push_back(std::string(SpecialOfferManager::PlacementName(p)) + std::to_string(index));
        return true;
    }
    bool ShowSpecialOfferMulti(SpecialOfferManager::SpecialOfferPlacement p, int index, bool) override {
        shown.push_back(std::string(SpecialOfferManager::PlacementName(p)) + std::to_string(index));
        return true;
    }
};

// Builds a popup of its own with the three slots, so a test can open and close it directly while
// the real menus handle the buy popup and the shop.
class BoosterSlotsTest : public MapSceneFixture {
protected:
    void TearDown() override {
        // A test may have passed in an offers object from its own stack, so the pointer is dropped
        // before the rest is taken down.
        SpecialOfferManager::Override(nullptr);
        engine::Settings::Clear();
        MapSceneFixture::TearDown();
    }
    // A popup with the three slots, made and opened as the level-start popup does.
    void MakePopup() {
        popupObject = engine::GameObject::Create("TestPopup", menus->popupsHolder.get());
        host = popupObject->AddComponent<RecordingHost>();
        scenes::BuildBoosterSlots(popupObject->transform(), {0, 0}, false, slots);
        // Init comes before the first refresh, because a refresh can start an unlock at once and
        // that unlock reports to the host.
        for (PrePlayBoosterHelper* s : slots) s->Init(host);
        Open();
    }
    void Open() {
        popupObject->SetActive(true);
        // The argument is the recommended marker, which stays off except where a test turns it on.
        for (PrePlayBoosterHelper* s : slots) s->RefreshState(false);
    }
    // Only deactivates the popup. That alone has to end a selection and cut a running unlock
    // short, as the tests below check.
    void Close() { popupObject->SetActive(false); }
    // The order matches the slots array: 0 is the precise shot, 1 the protector and 2 the spinner.
    // A booster is one shared object, so changing it here changes what its slot and the buy popup
    // see.
    static BoosterDataSO* Booster(int i) {
        const char* paths[] = {PrePlayBoosterGameplayHandler::PRECISE_SHOT_ASSET,
                               PrePlayBoosterGameplayHandler::PROTECTOR_ASSET,
                               PrePlayBoosterGameplayHandler::SPINNER_ASSET};
        return engine::Resources::Load<BoosterDataSO>(paths[i]);
    }
    // Without this a slot whose level is reached could start its unlock on opening and hold Play,
    // which most tests here do not want.
    static void UnlockAll() {
        for (int i = 0; i < 3; ++i) Booster(i)->UnlockPrePlayBooster();
    }
    engine::GameObject* popupObject = nullptr;
    RecordingHost* host = nullptr;
    PrePlayBoosterHelper* slots[3] = {};
};

TEST_F(BoosterSlotsTest, SlotsShowTheirStateAndASelectionLastsUntilThePopupCloses) {
    UnlockAll();
    // An amount of 0 leads to the plus icon and a way to buy, while 2 shows the number and can be
    // selected.
    Booster(0)->SetPrePlayBoosterAmount(0);
    Booster(1)->SetPrePlayBoosterAmount(2);
    // Replaces what UnlockAll stored for this one booster. With the level set one short of its
    // unlock level, the slot then stays locked.
    engine::PlayerPrefs::SetInt(BoosterDataSO::UnlockedKey(Booster(2)->ID), -1);
    LevelController::SetUnlockLevel(Booster(2)->unlocksOnLevel - 1);
    MakePopup();
    PrePlayBoosterHelper &empty = *slots[0], &owned = *slots[1], &locked = *slots[2];
    EXPECT_EQ(empty.state, State::NONE_AMOUNT);
    EXPECT_TRUE(empty.plusIconHolder->activeSelf());
    EXPECT_EQ(owned.state, State::SOME_AMOUNT);
    EXPECT_EQ(owned.amountText->text, "2");
    EXPECT_TRUE(owned.amountIconHolder->activeSelf());
    EXPECT_EQ(locked.state, State::LOCKED);
    EXPECT_TRUE(locked.lockedIconHolder->activeSelf());
    EXPECT_FALSE(locked.iconBackground->activeSelf());

    owned.ButtonClicked_Interact();
    EXPECT_EQ(owned.state, State::SELECTED);
    EXPECT_TRUE(Booster(1)->selected);
    EXPECT_TRUE(owned.selectedIconHolder->activeSelf());
    // 1 means a selected booster taken from the stock; unlimited use gives 2, as the unlock test
    // shows.
    EXPECT_EQ(owned.GetBoosterUsingStatus(), 1);
    owned.ButtonClicked_Interact();
    EXPECT_EQ(owned.state, State::SOME_AMOUNT);
    EXPECT_FALSE(Booster(1)->selected);
    // Selected once more, so that closing has a selection to end.
    owned.ButtonClicked_Interact();
    Close();
    Open();
    EXPECT_EQ(owned.state, State::SOME_AMOUNT) << "a selection ends with the popup";
    EXPECT_FALSE(Booster(1)->selected);

    // The recommended marker shows on the plain states only.
    owned.RefreshState(true);
    EXPECT_TRUE(owned.helpfulHolder->activeSelf());
    owned.ButtonClicked_Interact();
    EXPECT_FALSE(owned.helpfulHolder->activeSelf());

    // Locked: the tooltip shows once, a second tap while it shows does nothing, another
    // slot's tooltip closes it.
    locked.ButtonClicked_Interact();
    TooltipHelper* tip = locked.tooltip.get();
    EXPECT_TRUE(tip->gameObject()->activeSelf());
    // The open tooltip is kept in a static shared by the slots, which is how one slot can close
    // the tooltip of another.
    EXPECT_EQ(PrePlayBoosterHelper::currentActiveTooltip.get(), tip);
    StepSeconds(0.5);
    locked.ButtonClicked_Interact();
    EXPECT_TRUE(tip->gameObject()->activeSelf());
    // Built on the same locked booster, so a tap on it opens a tooltip instead of selecting.
    PrePlayBoosterHelper* other = scenes::BuildBoosterSlot(popupObject->transform(), "Other",
                                                           PrePlayBoosterGameplayHandler::SPINNER_ASSET, "", {0, 300}, false);
    other->Init(host);
    other->ButtonClicked_Interact();
    EXPECT_FALSE(tip->gameObject()->activeSelf());
    EXPECT_EQ(PrePlayBoosterHelper::currentActiveTooltip.get(), other->tooltip.get());
}

// Follows one purchase all the way: the empty slot opens the buy popup, coins pay for the second
// offer, the level-start menu returns and the slot comes up selected. Then the same popup sells by
// video.
TEST_F(BoosterSlotsTest, ABoosterBoughtInItsPopupShowsSelectedWhenThePopupComesBack) {
    UnlockAll();
    Booster(2)->SetPrePlayBoosterAmount(0);
    // With no video ready, the first offer cannot be the video one, which gives hasVideoOffer a
    // known value.
    engine::Settings::Set(sdk::AdMediation::VIDEO_SETTING, "no-video");
    SetCoins(5000);
    MakePopup();
    PrePlayBoosterHelper& spinner = *slots[2];
    ASSERT_EQ(spinner.state, State::NONE_AMOUNT);
    spinner.ButtonClicked_Interact();
    StepSeconds(1);
    Menu* buy = MenuNamed(BuyBoostersPopupHelper::MENU_NAME);
    ASSERT_TRUE(buy->IsOpen());
    auto* seller = buy->gameObject()->GetComponent<BuyBoostersPopupHelper>();
    EXPECT_EQ(seller->boosterDataSO, Booster(2));
    EXPECT_EQ(seller->offer2.amountToBuyText->text, "x" + std::to_string(Booster(2)->amountForSecondOffer));
    EXPECT_FALSE(seller->hasVideoOffer);

    // Goes through the button's click event and not the handler, so the wiring of the button is
    // tested as well.
    seller->offer2.button->onClick.Invoke();
    StepSeconds(1);
    EXPECT_EQ(HeaderController::Instance()->CurrentCoins(), 5000 - Booster(2)->priceForSecondOffer);
    EXPECT_EQ(Booster(2)->GetPrePlayBoosterAmount(), Booster(2)->amountForSecondOffer);
    EXPECT_FALSE(buy->IsOpen());
    EXPECT_TRUE(MenuNamed(PrePlayBoosterHelper::MISSIONS_BOOSTERS_POPUP)->IsOpen()) << "back where it was bought";
    // A newly made AppStateData reads the saved values, so this checks that the purchase was
    // stored.
    EXPECT_EQ(AppStateData().buyBoosterSpinnerAmount, Booster(2)->amountForSecondOffer);
    // The slots sit in the test's own popup, not in the menu that has just reopened, so its return
    // is played by hand.
    Open();
    EXPECT_EQ(spinner.state, State::SELECTED);
    EXPECT_TRUE(Booster(2)->selected);
    Close();
    Open();
    EXPECT_EQ(spinner.state, State::SOME_AMOUNT) << "shown selected once, on its return";

    // The first offer by video when one is ready: a video sells one.
    engine::Settings::Set(sdk::AdMediation::VIDEO_SETTING, "completed");
    // The video setting is changed first and the booster assigned again after it, so the popup
    // takes up the new answer.
    seller->AssignBoosterData(Booster(2));
    menus->OpenPopUpMenu(BuyBoostersPopupHelper::MENU_NAME);
    StepSeconds(1);
    ASSERT_TRUE(seller->hasVideoOffer);
    seller->offer1.button->onClick.Invoke();
    StepSeconds(1);
    // The video adds one to the amount bought before, and the coins stay as the first purchase
    // left them.
    EXPECT_EQ(Booster(2)->GetPrePlayBoosterAmount(), Booster(2)->amountForSecondOffer + 1);
    EXPECT_EQ(HeaderController::Instance()->CurrentCoins(), 5000 - Booster(2)->priceForSecondOffer);
    EXPECT_EQ(AppStateData().numberOfSpinnerVideo, 1);
}

// Ten coins do not pay for the third offer. The popup makes way for the shop, neither coins nor
// stock change, and the failed purchase is counted under this booster.
TEST_F(BoosterSlotsTest, ShortOfCoinsABoosterSendsThePlayerToTheShopAndBack) {
    UnlockAll();
    Booster(0)->SetPrePlayBoosterAmount(0);
    SetCoins(10);
    MakePopup();
    slots[0]->ButtonClicked_Interact();
    StepSeconds(1);
    auto* seller = MenuNamed(BuyBoostersPopupHelper::MENU_NAME)->gameObject()->GetComponent<BuyBoostersPopupHelper>();
    seller->ButtonClicked_Offer3();
    StepSeconds(1);
    EXPECT_TRUE(MenuNamed(ShopController::MENU_NAME)->IsOpen());
    EXPECT_FALSE(MenuNamed(BuyBoostersPopupHelper::MENU_NAME)->IsOpen());
    EXPECT_EQ(Booster(0)->GetPrePlayBoosterAmount(), 0);
    EXPECT_EQ(HeaderController::Instance()->CurrentCoins(), 10);
    EXPECT_EQ(AppStateData().numberOfNoCoinsPreciseShot, 1);
    // Closing the shop is what brings the buy popup back; the test does not open it again itself.
    menus->CloseMenu(ShopController::MENU_NAME);
    StepSeconds(1);
    EXPECT_TRUE(MenuNamed(BuyBoostersPopupHelper::MENU_NAME)->IsOpen()) << "the shop closed: the offer again";
}

// An unlock is stored as UNLOCKING when it starts and as UNLOCKED when the animation's event
// comes. If the popup closes in between, the host is released but the stored state stays, so the
// next opening plays the unlock again and the free minutes are not lost.
TEST_F(BoosterSlotsTest, AnUnlockHoldsPlayUntilItsFreeMinutesBeginEvenWhenCutShort) {
    UnlockAll();
    BoosterDataSO* spinner = Booster(2);
    // Undoes UnlockAll for the spinner alone. The other two stay unlocked, so the host hears from
    // one slot only.
    engine::PlayerPrefs::DeleteKey(BoosterDataSO::UnlockedKey(spinner->ID));
    LevelController::SetUnlockLevel(spinner->unlocksOnLevel);
    MakePopup();
    PrePlayBoosterHelper& slot = *slots[2];
    EXPECT_FALSE(host->PlayEnabled());
    EXPECT_TRUE(slot.UnlockInProgress());
    StepSeconds(0.5);
    // Closing has to report the end of the unlock to the host, or its counts would stay at 1 and 0
    // and Play would remain blocked.
    Close();  // before the animation's event
    EXPECT_TRUE(host->PlayEnabled()) << "nothing waits on a closed popup";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BoosterDataSO::UnlockedKey(spinner->ID)), BoosterDataSO::UNLOCKING);
    EXPECT_FALSE(spinner->UnlimitedBoosterActive);

    Open();
    EXPECT_FALSE(host->PlayEnabled()) << "the unlock plays again";
    // After reopening, the event comes later than 0.6 and no later than 1.6 seconds. Play is
    // checked on both sides of it.
    StepSeconds(0.6);
    EXPECT_FALSE(host->PlayEnabled());
    StepSeconds(1.0);
    EXPECT_TRUE(host->PlayEnabled());
    // Two starts, one for each opening; the two ends match them, which is why Play is enabled.
    EXPECT_EQ(host->unlocking, 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BoosterDataSO::UnlockedKey(spinner->ID)), BoosterDataSO::UNLOCKED);
    EXPECT_EQ(slot.state, State::SELECTED);
    EXPECT_TRUE(slot.unlimitedBoosterActive);
    // Ten minutes in seconds. The margin of 2 covers time that passes between the grant and this
    // check.
    EXPECT_NEAR(spinner->UnlimitedSecondsLeft(), 600, 2);
    EXPECT_EQ(slot.GetBoosterUsingStatus(), 2);
}

TEST_F(BoosterSlotsTest, AMultipleOfferSellsAsManyAsTheCoinsPayForUpToTen) {
    auto* data = engine::Resources::Load<PowerUpData>("Economy/PowerUps/Bomb");
    // A fixed price makes the expected counts independent of the asset's own.
    data->priceInGold = 10;
    struct Case {
        int coins, amount, price;
    };
    // The count is coins divided by price, kept between 1 and 10. 35 coins at 10 pay for 3 at a
    // price of 30; 500 would pay for 50 but stop at 10; 5 pay for none, yet the offer still reads
    // "x1" at 10.
    for (const Case& c : {Case{35, 3, 30}, Case{5, 1, 10}, Case{500, 10, 100}, Case{10, 1, 10}}) {
        SetCoins(c.coins);
        auto* button = engine::GameObject::Create("Offer")->AddComponent<BuyPowerUpButton>();
        button->multipleReward = true;
        button->amountTextRef = engine::GameObject::Create("Amount")->AddComponent<engine::Text>();
        button->priceTextRef = engine::GameObject::Create("Price")->AddComponent<engine::Text>();
        // The coins, multipleReward and both texts are set beforehand, because this call works out
        // the count and writes it.
        button->Initialize(data);
        EXPECT_EQ(button->amountTextRef->text, "x" + std::to_string(c.amount)) << c.coins;
        EXPECT_EQ(button->priceTextRef->text, std::to_string(c.price)) << c.coins;
        button->ButtonClicked_Buy();
        // With 5 coins the offer of 10 cannot be paid, so the coins stay at 5; in the other cases
        // the full price shown is taken.
        EXPECT_EQ(HeaderController::Instance()->CurrentCoins(), c.coins >= c.price ? c.coins - c.price : c.coins)
            << c.coins;
    }
    // A price of 0 is handled before any division.
    EXPECT_EQ(BuyPowerUpButton::MultipleFor(100, 0), 1) << "a free item sells one";
}

TEST_F(BoosterSlotsTest, AShortageOfCoinsShowsTheChestOfferFirstThenEveryModulusTheNoCoinsOffer) {
    RecordingOffers offers;
    SpecialOfferManager::Override(&offers);
    // The modulus is static, so its value is kept here and put back at the end of the test.
    const int modulus = SpecialOfferManager::outOfCoinsModulus;
    SpecialOfferManager::outOfCoinsModulus = 3;
    // Fixes which no-coins offer comes up: the index 1 is the digit in "NoCoins1" below, and it is
    // the same at shortages 3 and 6.
    engine::PlayerPrefs::SetInt(SpecialOfferManager::OUT_OF_COINS_INDEX_KEY, 1);
    auto* data = engine::Resources::Load<PowerUpData>("Economy/PowerUps/Bomb");
    SetCoins(0);
    auto* button = engine::GameObject::Create("Offer")->AddComponent<BuyPowerUpButton>();
    button->Initialize(data);
    struct Step {
        bool chestAvailable;
        const char* offer;  // empty: the shop
    };
    // With a modulus of 3, the first shortage brings the chest offer, shortages 3 and 6 bring the
    // no-coins offer, and 2, 4 and 5 go to the shop.
    const Step steps[] = {{true, "ChestOffer0"}, {true, ""}, {true, "NoCoins1"}, {true, ""}, {true, ""}, {true, "NoCoins1"}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        // The record is emptied and the shop closed before each tap, so an earlier shortage cannot
        // pass for this one's result.
        offers.shown.clear();
        menus->CloseMenu(ShopController::MENU_NAME);
        StepSeconds(1);
        button->ButtonClicked_Buy();
        StepSeconds(1);
        const std::string expected = steps[i].offer;
        EXPECT_EQ(offers.shown, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected})
            << "shortage " << i + 1;
        // Offer and shop exclude each other: the shop opens exactly when no offer was shown.
        EXPECT_EQ(MenuNamed(ShopController::MENU_NAME)->IsOpen(), expected.empty()) << "shortage " << i + 1;
    }
    // Both totals count all six shortages, also those answered by an offer.
    EXPECT_EQ(AppStateData().outOfCoinsNumber, 6);
    EXPECT_EQ(AppStateData().numberOfNoCoinsBomb, 6);

    // A chest offer used up unseen: the first shortage still leads somewhere.
    AppStateData reset;
    // Stored as 0, so the next shortage counts as the first again and tries the chest offer, which
    // is now refused. The shop has to open in its place.
    reset.outOfCoinsNumber = 0;
    reset.SaveData();
    offers.chestAvailable = false;
    offers.shown.clear();
    menus->CloseMenu(ShopController::MENU_NAME);
    StepSeconds(1);
    button->ButtonClicked_Buy();
    StepSeconds(1);
    EXPECT_TRUE(MenuNamed(ShopController::MENU_NAME)->IsOpen());
    // A modulus of 0 never shows the no-coins offer (and divides nothing).
    SpecialOfferManager::outOfCoinsModulus = 0;
    EXPECT_FALSE(SpecialOfferManager::IsMultipleOf(3, 0));
    SpecialOfferManager::outOfCoinsModulus = modulus;
}

}  // namespace

namespace {

// Offscreen frames of the slots in their states and of the open buy popup, written as
// PNGs into the build folder for a person to look at.
TEST_F(BoosterSlotsTest, FramesOfTheSlotsAndTheBuyPopup) {
    auto renderer = engine::render::SdlRenderer::CreateOffscreen();
    ASSERT_NE(renderer, nullptr);
    // Placed beside the built program, so the result does not depend on the folder the tests are
    // started from.
    const auto dir = std::filesystem::path(ORBCHAIN_BINARY).parent_path() / "booster-frames";
    std::filesystem::create_directories(dir);
    UnlockAll();
    Booster(0)->SetPrePlayBoosterAmount(0);
    Booster(1)->SetPrePlayBoosterAmount(3);
    engine::PlayerPrefs::SetInt(BoosterDataSO::UnlockedKey(Booster(2)->ID), -1);
    LevelController::SetUnlockLevel(Booster(2)->unlocksOnLevel - 1);
    MakePopup();
    // One frame gathers several looks: the second slot selected, the third locked with its tooltip
    // open, and the first on unlimited use.
    slots[1]->ButtonClicked_Interact();
    slots[2]->ButtonClicked_Interact();
    Booster(0)->GiveReward_Unlimited(300);
    StepSeconds(1.5);
    renderer->DrawFrame();
    EXPECT_TRUE(renderer->SavePng(dir / "slots.png"));

    // Closed first so that the slots do not appear in the frame of the buy popup.
    Close();
    auto* seller = MenuNamed(BuyBoostersPopupHelper::MENU_NAME)->gameObject()->GetComponent<BuyBoostersPopupHelper>();
    seller->AssignBoosterData(Booster(1));
    menus->OpenPopUpMenu(BuyBoostersPopupHelper::MENU_NAME);
    StepSeconds(1);
    renderer->DrawFrame();
    EXPECT_TRUE(renderer->SavePng(dir / "buy-boosters.png"));
    // The renderer belongs to this test and ends with it, so Graphics is left without a backend
    // before that happens.
    engine::render::Graphics::SetBackend(nullptr);
}

}  // namespace
