/*
 * Fills the power-up purchase popup and holds the game still while it is open. AssignPowerUpData
 * finds the parts and sets up the offers, OnMenuOpened stops time and listens for a purchase, and
 * a purchase closes the popup before the footer button receives the amount. OnMenuClosed undoes
 * the pause and the subscription.
 */
#include "level/BuyPowerUpGameplayPopupHelper.h"

#include "core/LanguageHelper.h"
#include "economy/BuyPowerUpButton.h"
#include "economy/PowerUpData.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "level/FooterBooster.h"
#include "screens/MenuManager.h"

void BuyPowerUpGameplayPopupHelper::FindParts() {
    // The menu file builds the content beside this component; its parts are found by name.
    engine::Transform* root = transform();
    auto text = [root](const char* path) {
        engine::Transform* t = root->Find(path);
        return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    };
    auto offer = [root](const char* path) {
        engine::Transform* t = root->Find(path);
        return t ? t->gameObject()->GetComponent<BuyPowerUpButton>() : nullptr;
    };
    // Parts already set are kept, so repeated calls search only for what is still empty.
    if (!headerText) headerText = text("Content/Header");
    if (!descriptionText) descriptionText = text("Content/Description");
    if (!mainIcon)
        if (engine::Transform* t = root->Find("Content/Icon")) mainIcon = t->gameObject()->GetComponent<engine::Image>();
    if (!powerUpOffer) powerUpOffer = offer("Content/Offer1");
    if (!powerUpSecondOffer) powerUpSecondOffer = offer("Content/Offer2");
    if (!powerUpThirdOffer) powerUpThirdOffer = offer("Content/Offer3");
}

void BuyPowerUpGameplayPopupHelper::AssignPowerUpData(PowerUpData* data) {
    FindParts();
    // The same power-up assigned again changes nothing, so its first offer keeps its buy type.
    if (!data || (dataInitialized && currentID == data->ID)) return;
    powerUpData = data;
    // The first offer is a reward video while the open count is 0 or after videoWatchedInLevel was
    // set, otherwise gold. It must be chosen before Initialize runs below.
    if (BuyPowerUpButton* first = powerUpOffer.get())
        first->buyType = numberOfOpensInSession == 0 || videoWatchedInLevel ? BuyPowerUpButton::BuyType::REWARD_VIDEO
                                                                            : BuyPowerUpButton::BuyType::GOLD;
    if (engine::Text* t = headerText.get()) t->text = LanguageHelper::GetTranslation(data->name);
    if (engine::Text* t = descriptionText.get()) t->text = LanguageHelper::GetTranslation(data->description);
    if (engine::Image* i = mainIcon.get()) i->sprite = data->icon;
    for (BuyPowerUpButton* offer : {powerUpOffer.get(), powerUpSecondOffer.get(), powerUpThirdOffer.get()})
        if (offer) offer->Initialize(data);
    // Cleared once used, so it affects one assignment.
    videoWatchedInLevel = false;
    dataInitialized = true;
    currentID = data->ID;
}

void BuyPowerUpGameplayPopupHelper::OnMenuOpened() {
    // The gameplay scene has no header yet to slide in with the coins.
    engine::Time::SetTimeScale(0);
    canResetTimeScale = true;
    // Opening again without a close must not connect a second time.
    if (alreadySubscribed) return;
    alreadySubscribed = true;
    // One handler, in order: the popup closes itself, then the button acts on what was bought
    // (closing drops the subscription, which would skip a second handler of the same delivery).
    own_ = BuyPowerUpButton::OnPurchaseCompleted.Connect(this, [this](int n) { BuyPowerUpButton_OnPurchaseCompleted(n); });
}

void BuyPowerUpGameplayPopupHelper::BuyPowerUpButton_OnPurchaseCompleted(int amount) {
    // Copied first because closing may destroy this popup, and its members must not be read after
    // that.
    engine::Ref<FooterBooster> button = footerBooster;
    if (MenuManager* menus = MenuManager::Instance()) menus->ClosePopUpMenu(gameObject()->name());
    if (FooterBooster* b = button.get()) b->OnPowerUpBoughtFromGameplay(amount);
}

void BuyPowerUpGameplayPopupHelper::OnMenuClosed() {
    // Time stays stopped if a power-up has paused the game itself.
    if (canResetTimeScale && !FooterBooster::gameplayPausedByPowerUp) engine::Time::SetTimeScale(1);
    own_.Disconnect();
    alreadySubscribed = false;
}

void BuyPowerUpGameplayPopupHelper::OnDestroy() {
    // Counted when the popup is destroyed, so the first one still sees 0 when it picks its offer.
    ++numberOfOpensInSession;
}
