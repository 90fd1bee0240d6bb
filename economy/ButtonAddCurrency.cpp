/*
 * Runs a coin grant from the click to the header's counter. A click leads to GiveReward, directly
 * or through a video's completion, and that starts a coroutine which fills and opens the item
 * popup, saves the coins, waits, closes the popup and then refreshes the counter.
 */
#include "economy/ButtonAddCurrency.h"

#include "economy/AdsManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/HeaderController.h"
#include "screens/ItemCurrencyData.h"
#include "screens/ItemPopupHelper.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"

void ButtonAddCurrency::Start() {
    MyButton::Start();
    if (!showRewardsInUI) return;
    if (engine::Text* t = goldTextRef.get()) t->text = std::to_string(goldAmountToAdd);
    if (engine::Text* t = gemsTextRef.get()) t->text = std::to_string(gemsAmountToAdd);
}

void ButtonAddCurrency::OnButtonClick() {
    MyButton::OnButtonClick();
    if (!watchVideoToAddCurrency) {
        GiveReward();
        return;
    }
    AdsManager::Instance()->ShowVideoReward(std::nullopt, [self = engine::Ref<ButtonAddCurrency>(this)](bool done) {
        if (done && self) self->GiveReward();
    });
}

void ButtonAddCurrency::GiveReward() { StartCoroutine(GiveRewardCoroutine()); }

engine::Routine ButtonAddCurrency::GiveRewardCoroutine() {
    MenuManager* menus = MenuManager::Instance();
    if (!itemPopupHelper && menus)
        if (Menu* popup = menus->GetMenu(ITEM_POPUP))
            itemPopupHelper = popup->gameObject()->GetComponentInChildren<ItemPopupHelper>(true);
    if (ItemPopupHelper* items = itemPopupHelper.get(); items && coinsGraphicsSO)
        items->SetupItem1(coinsGraphicsSO->icon, coinsGraphicsSO->name, goldAmountToAdd);
    if (menus) menus->OpenPopUpMenu(ITEM_POPUP);
    // Only GEMS is left out, so BOTH saves the gold amount as well.
    const bool grantsGold = currencyType != CurrencyType::GEMS;
    // The coins are saved now, once; the counter shows them when the popup has gone.
    HeaderController* header = HeaderController::Instance();
    // Must come before the first wait: a scene left while the popup is up would otherwise lose the
    // coins.
    if (header && grantsGold) header->SaveCoinsInAdvance(goldAmountToAdd);
    co_await engine::WaitForSeconds(POPUP_SECONDS);
    // The managers are fetched again after each wait, as the ones seen before it may have gone.
    if (MenuManager* m = MenuManager::Instance()) m->CloseMenu(ITEM_POPUP);
    co_await engine::WaitForSeconds(AFTER_CLOSE_SECONDS);
    if (HeaderController* h = HeaderController::Instance(); h && grantsGold) h->Coins_RefreshTextOnly();
    // These run last, about 2.1 s after the start, and also for a button that needs no video.
    for (const auto& action : OnRewardVideoCompletedAdditionalAction)
        if (action) action();
}
