/*
 * Sells the chosen booster in three offers, for coins or, for the first offer, for a rewarded
 * video. AssignBoosterData must come first, since the offers do nothing without a booster. Each
 * offer sets rewardAmountToGive and then pays; a successful payment is logged, granted by
 * GiveReward and followed by a return to the host popup. A player short of coins is sent to the
 * shop instead, and this popup opens again when the shop closes.
 */
#include "economy/BuyBoostersPopupHelper.h"

#include <fmt/format.h>

#include "core/LanguageHelper.h"
#include "core/Timer.h"
#include "data/AppStateData.h"
#include "economy/AdsManager.h"
#include "economy/BoosterDataSO.h"
#include "economy/PrePlayBoosterHelper.h"
#include "economy/ShopController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/LevelAnalytics.h"
#include "level/LevelController.h"
#include "screens/BackButtonLogic.h"
#include "screens/HeaderController.h"
#include "screens/ItemPopupHelper.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"

namespace {

void ShowChild(const engine::Ref<engine::GameObject>& holder, int index, bool shown) {
    engine::GameObject* h = holder.get();
    // A holder that is unset or has too few children is left alone, so an offer may lack one of
    // its looks.
    if (!h || h->transform()->childCount() <= index) return;
    h->transform()->GetChild(index)->gameObject()->SetActive(shown);
}

void SetOffer(BuyBoostersPopupHelper::BoosterOfferSetup& offer, const std::string& icon, const std::string& amount,
              int price) {
    if (engine::Image* i = offer.icon.get()) i->sprite = icon;
    if (engine::Text* t = offer.amountToBuyText.get()) t->text = amount;
    if (engine::Text* t = offer.priceText.get()) t->text = std::to_string(price);
}

}  // namespace

void BuyBoostersPopupHelper::Awake() {
    // Pairs each offer with its handler so that one loop can wire all three; an offer without a
    // button is passed over.
    const std::pair<BoosterOfferSetup*, void (BuyBoostersPopupHelper::*)()> offers[] = {
        {&offer1, &BuyBoostersPopupHelper::ButtonClicked_Offer1},
        {&offer2, &BuyBoostersPopupHelper::ButtonClicked_Offer2},
        {&offer3, &BuyBoostersPopupHelper::ButtonClicked_Offer3},
    };
    for (auto [offer, method] : offers)
        if (engine::Button* b = offer->button.get())
            b->onClick.AddListener([self = engine::Ref<BuyBoostersPopupHelper>(this), call = method] {
                // The listener holds a reference rather than a bare pointer, so a click after the
                // popup has gone does nothing.
                if (self) (self.get()->*call)();
            });
    if (engine::Button* b = closeButton.get())
        b->onClick.AddListener([self = engine::Ref<BuyBoostersPopupHelper>(this)] {
            if (self) self->ButtonClicked_AdditionalFunctionalityOnClose();
        });
}

// The popup to return to: the level-failed one during play, the missions one on the map.
std::string BuyBoostersPopupHelper::HostPopup() const {
    return gameplayScene ? PrePlayBoosterHelper::LEVEL_FAILED_POPUP : PrePlayBoosterHelper::MISSIONS_BOOSTERS_POPUP;
}

void BuyBoostersPopupHelper::AssignBoosterData(BoosterDataSO* booster) {
    if (!booster) return;
    boosterDataSO = booster;
    if (engine::Text* t = headerText.get()) t->text = LanguageHelper::GetTranslation(booster->name);
    // The description's translation key is the booster's name followed by " Description".
    if (engine::Text* t = descriptionText.get())
        t->text = LanguageHelper::GetTranslation(booster->name + " Description");
    if (engine::Image* i = mainIcon.get()) i->sprite = booster->icon;
    SetOffer(offer1, booster->icon, "x1", booster->priceInGold);
    SetOffer(offer2, booster->icon, fmt::format("x{}", booster->amountForSecondOffer), booster->priceForSecondOffer);
    SetOffer(offer3, booster->icon, fmt::format("x{}", booster->amountForThirdOffer), booster->priceForThirdOffer);
}

void BuyBoostersPopupHelper::OnMenuOpened() {
    // Asked once per opening and kept, so the first offer's look and what its button does agree
    // until the popup is opened again.
    hasVideoOffer = AdsManager::Instance()->IsVideoAvailable();
    ShowLooks(true);
    if (gameplayScene)
        if (HeaderController* header = HeaderController::Instance()) header->HeaderArrival(false);
}

void BuyBoostersPopupHelper::OnMenuClosed() {
    ShowLooks(false);
    // The header stays when the shop is open, because the shop is where the player goes to get
    // coins.
    if (gameplayScene && !ShopController::ShopOpened())
        if (HeaderController* header = HeaderController::Instance()) header->HeaderDeparting();
}

void BuyBoostersPopupHelper::ShowLooks(bool shown) {
    // Child 0 is the look for paying with coins and child 1 the one for a video. Only the first
    // offer can switch between them; the other two always use child 0. When the popup closes, both
    // are hidden.
    ShowChild(offer1.buttonObjectsHolder, 0, shown && !hasVideoOffer);
    ShowChild(offer1.buttonObjectsHolder, 1, shown && hasVideoOffer);
    for (BoosterOfferSetup* offer : {&offer2, &offer3}) {
        ShowChild(offer->buttonObjectsHolder, 0, shown);
        ShowChild(offer->buttonObjectsHolder, 1, false);
    }
}

// --- offers ---------------------------------------------------------------------------------

void BuyBoostersPopupHelper::ButtonClicked_Offer1() {
    if (!boosterDataSO) return;
    // Set before either way of paying, because the video's completion grants this same amount
    // later.
    rewardAmountToGive = 1;
    if (!hasVideoOffer) {
        BuyBooster(boosterDataSO->priceInGold);
        return;
    }
    AdsManager::Instance()->ShowVideoReward(
        AdsManager::VideoRewardEnum::BoosterMap, [self = engine::Ref<BuyBoostersPopupHelper>(this)](bool rewarded) {
            // A video closed early or one that failed to show grants nothing and leaves the popup
            // as it is.
            if (!rewarded || !self) return;
            LevelAnalytics::LogEventMulti("Reward_Video_Watch", {}, {{"placement_name", "BoosterMap"}});
            LevelAnalytics::LogEventMulti("Booster_Map", {});
            // The 0 tells LogPurchase that a video paid for this one.
            self->LogPurchase(0);
            self->GiveReward();
        });
}

void BuyBoostersPopupHelper::ButtonClicked_Offer2() {
    if (!boosterDataSO) return;
    rewardAmountToGive = boosterDataSO->amountForSecondOffer;
    BuyBooster(boosterDataSO->priceForSecondOffer);
}

void BuyBoostersPopupHelper::ButtonClicked_Offer3() {
    if (!boosterDataSO) return;
    rewardAmountToGive = boosterDataSO->amountForThirdOffer;
    BuyBooster(boosterDataSO->priceForThirdOffer);
}

void BuyBoostersPopupHelper::BuyBooster(int price) {
    if (!boosterDataSO) return;
    HeaderController* header = HeaderController::Instance();
    if (!header) {
        engine::Log::Warning(fmt::format("[booster] no header to pay for {}", boosterDataSO->name));
        return;
    }
    // A negative price never counts as affordable; without that test, removing it would raise the
    // balance.
    if (price >= 0 && header->CurrentCoins() >= price) {
        header->RemoveCoins(price);
        // Logged before the grant, because GiveReward resets the amount to 0, which LogPurchase
        // would take for a video.
        LogPurchase(rewardAmountToGive);
        GiveReward();
        return;
    }
    AppStateData data;
    const std::string& name = boosterDataSO->name;
    if (name == "Precise Shot")
        ++data.numberOfNoCoinsPreciseShot;
    else if (name == "Protector")
        ++data.numberOfNoCoinsProtector;
    else if (name == "Spinner")
        ++data.numberOfNoCoinsSpinner;
    // A booster with another name raises no counter, but the event below is still sent with its
    // name.
    data.SaveData();
    LevelAnalytics::LogEventMulti("No_Coins_Booster",
                                  {{"level", LevelController::GetCurrentLevel()}, {"amount", rewardAmountToGive}},
                                  {{"booster_name", name}});
    header->NotEnoughCoins();
    // Connected before the shop opens, so its closing is sure to be heard.
    shopClosed_ = ShopController::OnShopClosed.Connect(this, [this] { OnShopClosed(); });
    if (BackButtonLogic* back = BackButtonLogic::Instance()) back->RemoveByBackSystem();
    MenuManager* menus = MenuManager::Instance();
    if (!menus) return;
    // The back step closes the top entry: another popup over this one would leave it open.
    if (Menu* self = menus->GetMenu(MENU_NAME); self && self->IsOpen()) menus->CloseMenu(MENU_NAME);
    menus->OpenMenu(ShopController::MENU_NAME, true, 100, true);
}

void BuyBoostersPopupHelper::OnShopClosed() {
    // Listens for one closing only; otherwise each later visit to the shop would bring this popup
    // back.
    shopClosed_.Disconnect();
    MenuManager* menus = MenuManager::Instance();
    if (!menus) return;
    // On the map, the map menu has to be active again before the popup opens over it; during play
    // there is none to restore.
    if (!gameplayScene) menus->ActivateMenuFromStack("MapMenu");
    menus->OpenPopUpMenu(MENU_NAME);
}

// Needs boosterDataSO to be set. The analytics event carries the amount as passed, so a video is
// reported with 0, while the saved totals count it as one booster.
void BuyBoostersPopupHelper::LogPurchase(int amount) {
    const std::string& name = boosterDataSO->name;
    LevelAnalytics::LogEventMulti("Buy_Booster", {{"level", LevelController::GetCurrentLevel()}, {"amount", amount}},
                                  {{"booster_name", name}});
    AppStateData data;
    int *bought = nullptr, *videos = nullptr, *total = nullptr;
    if (name == "Precise Shot") {
        bought = &data.buyBoosterPrecise, videos = &data.numberOfPreciseShotVideo, total = &data.buyBoosterPreciseAmount;
    } else if (name == "Protector") {
        bought = &data.buyBoosterProtector, videos = &data.numberOfProtectorVideo,
        total = &data.buyBoosterProtectorAmount;
    } else if (name == "Spinner") {
        bought = &data.buyBoosterSpinner, videos = &data.numberOfSpinnerVideo, total = &data.buyBoosterSpinnerAmount;
    }
    // A name outside the three has no counters; its purchase appears in analytics only.
    if (!bought) return;
    // Counts purchases, while the total counts boosters: an offer of 3 adds 1 here and 3 to the
    // total, and a video adds 1 to each of the three counters.
    ++*bought;
    // A video sells one.
    if (amount == 0) {
        ++*videos;
        amount = 1;
    }
    *total += amount;
    data.SaveData();
}

void BuyBoostersPopupHelper::GiveReward() {
    BoosterDataSO* booster = boosterDataSO;
    if (!booster) return;
    booster->GiveReward(rewardAmountToGive);
    // Raised after the new count is stored, so listeners that read the booster see the amount
    // including this grant.
    OnBoosterAmountChanged.Invoke(booster);
    MenuManager* menus = MenuManager::Instance();
    // The item popup is optional: the grant is complete by now, whether or not the popup can be
    // found.
    if (showYouGotScreen && menus) {
        if (Menu* popup = menus->GetMenu(ITEM_POPUP)) {
            if (auto* items = popup->gameObject()->GetComponent<ItemPopupHelper>())
                items->SetupItem1(booster->icon, booster->name, rewardAmountToGive);
            menus->OpenPopUpMenu(popup);
            // Closed by the menu manager, which outlives this popup's closing.
            Timer::Schedule(menus, YOU_GOT_SECONDS, [] {
                // Captures nothing and looks the manager up again when the time is over.
                if (MenuManager* m = MenuManager::Instance()) m->CloseMenu(ITEM_POPUP);
            });
        }
    }
    // Cleared once the popup has been given the amount, so that a stray second call would grant 0.
    rewardAmountToGive = 0;
    CloseAndReturn();
}

void BuyBoostersPopupHelper::CloseAndReturn() {
    MenuManager* menus = MenuManager::Instance();
    if (!menus) return;
    menus->CloseMenu(MENU_NAME);
    // Opened after this popup is closed, so the host ends up on top with the new count.
    menus->OpenPopUpMenu(HostPopup());
}

// Closing without buying takes the same way back as a purchase.
void BuyBoostersPopupHelper::ButtonClicked_AdditionalFunctionalityOnClose() { CloseAndReturn(); }
