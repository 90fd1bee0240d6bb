/*
 * Prices and sells one power-up offer. Initialize settles how the offer is paid and which holder
 * shows, leaving temporaryBuyType and multipleRewardAmount for the click to use. A click then
 * plays a rewarded video or takes coins, and either way GiveReward grants the item, updates the
 * saved counters and starts ShowReward for the animation and the event. A click the coins don't
 * cover is counted and passed to ShowSpecialOfferOrShop. Until powerUpData is set, a click does
 * nothing.
 */
#include "economy/BuyPowerUpButton.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/LanguageHelper.h"
#include "data/AppStateData.h"
#include "economy/AdsManager.h"
#include "economy/PowerUpData.h"
#include "economy/ShopController.h"
#include "economy/SpecialOfferManager.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "level/BuyPowerUpGameplayPopupHelper.h"
#include "level/LevelAnalytics.h"
#include "level/LevelController.h"
#include "screens/HeaderController.h"
#include "screens/MenuManager.h"

namespace {

// A state whose clip length reads 0 is skipped, as is a missing animator.
void PlayIfThere(engine::Animator* animator, const char* state) {
    if (animator && animator->GetClipLength(state)) animator->Play(state);
}

// No header counts as 0 coins, so a multiple offer then falls back to a single item.
int Coins() {
    HeaderController* header = HeaderController::Instance();
    return header ? header->CurrentCoins() : 0;
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

void BuyPowerUpButton::Awake() {
    if (!buyButton) buyButton = GetComponent<engine::Button>();
    // The listener holds a Ref instead of a bare this, so a click that arrives after the button is
    // destroyed does nothing.
    if (engine::Button* b = buyButton.get())
        b->onClick.AddListener([self = engine::Ref<BuyPowerUpButton>(this)] {
            if (self) self->ButtonClicked_Buy();
        });
}

int BuyPowerUpButton::MultipleFor(int coins, int price) {
    // Keeps the division below from dividing by zero. With a price of 100, 250 coins give 2, 5000
    // coins give 50 cut to 10, and 50 coins give 0 raised to 1, so the offer still shows a price
    // and the click finds the shortage.
    if (price <= 0) return 1;
    return std::clamp(coins / price, 1, MAX_MULTIPLE);
}

int BuyPowerUpButton::Price() const {
    if (!powerUpData) return 0;
    if (secondOffer) return powerUpData->priceForSecondOffer;
    if (thirdOffer) return powerUpData->priceForThirdOffer;
    // Only this plain offer multiplies: 3 items at 100 cost 300. The pack prices above already
    // cover the whole pack.
    return multipleRewardAmount * powerUpData->priceInGold;
}

void BuyPowerUpButton::Initialize(PowerUpData* data) {
    if (!data) return;
    powerUpData = data;
    if (engine::Image* i = iconRef.get()) i->sprite = data->icon;
    if (engine::Text* t = nameTextRef.get()) t->text = LanguageHelper::GetTranslation(data->name);
    // Hides the holder of an earlier Initialize before priceHolder moves on; otherwise the coins
    // and video looks could both stay visible.
    Show(priceHolder, false);

    // buyType keeps the configured way of paying. The fallback to coins lives in temporaryBuyType,
    // so a later Initialize can offer the video again once one is ready.
    temporaryBuyType = buyType;
    if (buyType == BuyType::REWARD_VIDEO && !dontForceChangeBuyTypeForTutorial &&
        !AdsManager::Instance()->IsVideoAvailable())
        temporaryBuyType = BuyType::GOLD;

    // A click on a pack leaves the pack's size here, and a video grants this amount, so it starts
    // again from one.
    multipleRewardAmount = 1;
    engine::Text* amount = amountTextRef.get();
    engine::Text* price = priceTextRef.get();
    switch (temporaryBuyType) {
        case BuyType::REWARD_VIDEO:
            priceHolder = rewardVideoHolder;
            if (amount) amount->text = "x1";
            if (engine::Animator* a = animator.get()) a->SetEnabled(true);
            break;
        case BuyType::GOLD:
            priceHolder = goldHolder;
            if (multipleReward) multipleRewardAmount = MultipleFor(Coins(), data->priceInGold);
            if (secondOffer) {
                if (amount) amount->text = fmt::format("x{}", data->amountForSecondOffer);
            } else if (thirdOffer) {
                if (amount) amount->text = fmt::format("x{}", data->amountForThirdOffer);
            } else {
                if (amount) amount->text = fmt::format("x{}", multipleRewardAmount);
                if (engine::Animator* a = animator.get()) a->SetEnabled(false);
            }
            // Comes after multipleRewardAmount is set, since Price() reads it: 250 coins at 100
            // each show "x2" and 200.
            if (price) price->text = std::to_string(Price());
            break;
        case BuyType::INAPP:
        case BuyType::NONE:
            // Nothing is sold this way: the offer shows no price.
            priceHolder = {};
            return;
    }
    Show(priceHolder, true);
    Show(popularTagObject, hasPopularTag);
    // The popular offer animates the first child of whichever holder was chosen above.
    if (hasPopularTag)
        if (engine::GameObject* look = priceHolder.get(); look && look->transform()->childCount() > 0)
            if (auto* a = look->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>())
                a->SetEnabled(true);
}

// --- buying ---------------------------------------------------------------------------------

void BuyPowerUpButton::ButtonClicked_Buy() {
    if (!powerUpData) return;
    if (temporaryBuyType == BuyType::REWARD_VIDEO) {
        // Read once and captured, so the placement requested and the one logged agree even if the
        // shop closes while the video plays.
        const bool inShop = ShopController::ShopOpened();
        const auto placement = inShop ? AdsManager::VideoRewardEnum::DailyOffer : AdsManager::VideoRewardEnum::PowerUpGameplay;
        AdsManager::Instance()->ShowVideoReward(
            placement, [self = engine::Ref<BuyPowerUpButton>(this), item = powerUpData, inShop](bool rewarded) {
                if (!rewarded) return;
                BuyPowerUpGameplayPopupHelper::videoWatchedInLevel = true;
                LevelAnalytics::LogEventMulti("Reward_Video_Watch", {},
                                              {{"placement_name", inShop ? "DailyOffer" : "PowerUpGameplay"}});
                LevelAnalytics::LogEventMulti(inShop ? "Daily_Offer_Video" : "Power_Up_Gameplay_Video", {});
                if (self)
                    self->GiveReward(true);
                else
                    item->GiveReward(1);  // the watched video still pays when its button has gone
            });
        return;
    }
    if (temporaryBuyType != BuyType::GOLD) return;
    // GiveReward grants multipleRewardAmount, so a pack's size is put there first. The price
    // doesn't change with it, because Price() ignores this field for packs.
    if (secondOffer) multipleRewardAmount = powerUpData->amountForSecondOffer;
    if (thirdOffer) multipleRewardAmount = powerUpData->amountForThirdOffer;
    const int price = Price();
    HeaderController* header = HeaderController::Instance();
    // A price of 0 goes through as a free grant. A negative one would pass the coin comparison and
    // hand RemoveCoins a negative amount, so it is refused.
    if (header && price >= 0 && header->CurrentCoins() >= price) {
        header->RemoveCoins(price);
        // Initialize switches the animator off for a plain coins offer, and ShowReward is about to
        // play "Clicked" on it.
        if (engine::Animator* a = animator.get()) a->SetEnabled(true);
        GiveReward(false);
        return;
    }
    AppStateData data;
    const std::string& name = powerUpData->name;
    if (name == "Bomb")
        ++data.numberOfNoCoinsBomb;
    else if (name == "Color Bomb")
        ++data.numberOfNoCoinsColorBomb;
    else if (name == "Freeze Time")
        ++data.numberOfNoCoinsFreeze;
    // Saved before ShowSpecialOfferOrShop, which changes and saves an AppStateData of its own.
    data.SaveData();
    if (header) header->NotEnoughCoins();
    PlayIfThere(animator.get(), "ClickedUnavailable");
    ShowSpecialOfferOrShop();
}

void BuyPowerUpButton::GiveReward(bool rewardVideoWatched) {
    if (!powerUpData) return;
    // Copied so that the grant, the log, the counters and the delayed animation agree, even if
    // Initialize resets the field during the wait.
    const int amount = multipleRewardAmount;
    // Granted before anything is shown: the animation's routine dies with the popup.
    powerUpData->GiveReward(amount);
    const std::string& name = powerUpData->name;
    if (!ShopController::ShopOpened())
        LevelAnalytics::LogEventMulti(
            "Buy_Power_Up",
            {{"level", LevelController::GetCurrentLevel()}, {"amount", rewardVideoWatched ? 0 : amount}},
            {{"power_name", name}});
    AppStateData data;
    // These stay null for a power-up with another name, and then no counter is saved.
    int *bought = nullptr, *videos = nullptr, *total = nullptr;
    if (name == "Bomb") {
        bought = &data.buyPowerUpBomb, videos = &data.numberOfBombVideo, total = &data.buyPowerUpBombAmount;
    } else if (name == "Color Bomb") {
        bought = &data.buyPowerUpColorBomb, videos = &data.numberOfColorBombVideo,
        total = &data.buyPowerUpColorBombAmount;
    } else if (name == "Freeze Time") {
        bought = &data.buyPowerUpFreeze, videos = &data.numberOfFreezeVideo, total = &data.buyPowerUpFreezeAmount;
    }
    if (bought) {
        // Purchases and items are counted apart: a pack of 3 bombs for coins adds 1 to
        // buyPowerUpBomb and 3 to buyPowerUpBombAmount.
        ++*bought;
        if (rewardVideoWatched) ++*videos;
        *total += amount;
        data.SaveData();
    }
    StartCoroutine(ShowReward(amount));
}

engine::Routine BuyPowerUpButton::ShowReward(int amount) {
    PlayIfThere(animator.get(), "Clicked");
    co_await engine::WaitForSecondsRealtime(GRANT_DELAY);
    if (powerUpData) powerUpData->GiveRewardAnimationFade(std::to_string(amount), false, transform()->position(), 1);
    // If the popup goes during the delay, listeners hear nothing, but the item has already been
    // granted.
    OnPurchaseCompleted.Invoke(amount);
}

// --- short of coins -------------------------------------------------------------------------

void BuyPowerUpButton::ShowSpecialOfferOrShop() {
    using Placement = SpecialOfferManager::SpecialOfferPlacement;
    AppStateData data;
    ++data.outOfCoinsNumber;
    data.SaveData();
    const int count = data.outOfCoinsNumber;
    // A chest offer used up unseen shows nothing: then the shortage goes on to the shop.
    if (count == 1 && SpecialOfferManager::ShowSpecialOfferOnce(Placement::ChestOffer, 0, true)) return;
    // The first shortage also comes through here when its chest offer did not show. If no offer
    // shows here either, the shop opens.
    if (SpecialOfferManager::IsMultipleOf(count, SpecialOfferManager::outOfCoinsModulus)) {
        const int index = engine::PlayerPrefs::GetInt(SpecialOfferManager::OUT_OF_COINS_INDEX_KEY, 0);
        if (SpecialOfferManager::ShowSpecialOfferMulti(Placement::NoCoins, index, true)) return;
    }
    // The shop is already in front of the player, so the shortage ends with the button's
    // animation.
    if (ShopController::ShopOpened()) return;
    BuyPowerUpGameplayPopupHelper::canResetTimeScale = false;
    if (MenuManager* menus = MenuManager::Instance()) menus->OpenMenu(ShopController::MENU_NAME, true, 100, true);
    ShopController::ShopSnapTo(ShopController::ShopPositions::Coins);
}
