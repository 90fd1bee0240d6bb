/*
 * Fills the rows of a rewards popup and times what follows its opening and closing. The SetupItem
 * calls end in SetupGraphics, which also switches the row on. Opening turns the header's clicks
 * off; closing starts a routine that hides the rows and later gives the clicks back. The counter
 * openings_ ties that routine to one opening, so that it stops when the popup has been opened
 * again.
 */
#include "screens/ItemPopupHelper.h"

#include "core/LanguageHelper.h"
#include "core/SoundManager.h"
#include "core/Timer.h"
#include "economy/PowerUpData.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "screens/ItemCurrencyData.h"
#include "screens/RewardHeader.h"
#include "screens/RewardSpace.h"
#include "screens/RewardTexts.h"
#include "sdk/Haptics.h"

void ItemPopupHelper::ItemLayoutHolder::SetupGraphics(const std::string& thumb, const std::string& itemName,
                                                       int amount, const std::string& desc) {
    if (icon) icon->sprite = thumb;
    if (itemNameText) itemNameText->text = LanguageHelper::GetTranslation(itemName);
    if (amountText) amountText->text = desc.empty() ? RewardTexts::Count(amount) : desc;
    if (itemGameObject) itemGameObject->SetActive(true);
}

void ItemPopupHelper::ItemLayoutHolder::Disable() {
    if (itemGameObject) itemGameObject->SetActive(false);
}

std::array<ItemPopupHelper::ItemLayoutHolder*, 6> ItemPopupHelper::Rows() {
    return {&item1Holder, &item2Holder, &item3Holder, &item4Holder, &item5Holder, &item6Holder};
}

void ItemPopupHelper::SetupPowerUp(ItemLayoutHolder& row, const ShopConfigSO::ShopItemPowerUp& item) {
    if (!item.powerUpData) {
        // Returning before SetupGraphics is what keeps the row hidden, since that call is what
        // switches a row on.
        engine::Log::Warning("[reward] an item popup row without its power-up stays hidden");
        return;
    }
    row.SetupGraphics(item.powerUpData->GetThumb(row.icon.get()), item.powerUpData->GetName(), item.rewardAmount, "");
}

void ItemPopupHelper::SetupCurrency(ItemLayoutHolder& row, const ShopConfigSO::ShopItemCurrency& item) {
    if (!item.itemData) {
        engine::Log::Warning("[reward] an item popup row without its currency stays hidden");
        return;
    }
    row.SetupGraphics(item.itemData->GetThumb(row.icon.get()), item.itemData->GetName(), item.rewardAmount, "");
}

void ItemPopupHelper::HideAllRows() {
    for (ItemLayoutHolder* row : Rows()) row->Disable();
}

void ItemPopupHelper::OnPopupOpened() {
    // A clean-up still pending from the last closing would hide the new rows.
    ++openings_;
    if (RewardHeader* header = RewardHeader::Current()) header->DisableButtonClicks();
    sdk::Haptics::PlayPreset(sdk::Haptics::Preset::Selection);
    SoundManager::PlaySound(Sounds::YOU_GOT_SCREEN);
}

void ItemPopupHelper::OnPopupClosed() {
    // The popup's object is switched off once it has left, which would end a
    // routine of its own: the clean-up runs on a longer-lived owner.
    engine::Behaviour* owner = cleanupOwner ? cleanupOwner.get() : this;
    owner->StartCoroutine(ClosedCoroutine());
}

engine::Routine ItemPopupHelper::ClosedCoroutine() {
    // The routine may run on cleanupOwner, so the popup can be destroyed while it waits; self is
    // checked after each wait before a member is touched.
    engine::Ref<ItemPopupHelper> self(this);
    const int opening = openings_;
    co_await engine::WaitForSeconds(ROWS_RESET_DELAY);
    // For a popup closed at 0 s and reopened at 0.5 s, openings_ went from 1 to 2, so at 1 s the
    // routine stops and the newly filled rows survive.
    if (!self || openings_ != opening) co_return;
    HideAllRows();
    engine::Behaviour* owner = cleanupOwner ? cleanupOwner.get() : this;
    // Counted from the hiding of the rows, so header clicks return about 2 s after closing. The
    // opening is compared again because a popup reopened during this second has just turned them
    // off.
    Timer::Schedule(owner, HEADER_BUTTONS_DELAY, [self, opening] {
        if (self && self->openings_ == opening) self->EnableButtonClicksOnHeader();
    });
    co_await engine::WaitForNextFrame{};
    // Row 5's holder is put back in place for the next opening.
    if (self && item5Holder.itemGameObject)
        if (engine::Transform* parent = item5Holder.itemGameObject->transform()->parent()) {
            parent->SetLocalScale(engine::Vector3::one());
            parent->SetPosition(RewardSpace::WorldPoint(parent, engine::Vector3::zero()));
        }
}

void ItemPopupHelper::EnableButtonClicksOnHeader() {
    if (RewardHeader* header = RewardHeader::Current()) header->EnableButtonClicks();
}
