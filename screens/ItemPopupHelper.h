#pragma once
// The "ItemPopupHolder" popup: up to six rows of what the player got. Callers
// fill the rows they need, then open the popup; rows left unfilled stay hidden.
// The rows are filled before the popup first opens, so it hides them when it is
// made (HideAllRows), not when it wakes.
// While it is open the header's coins plus button is off.
#include <array>
#include <string>

#include "economy/ShopConfigSO.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ItemPopupHelper : public engine::Behaviour {
public:
    static constexpr float ROWS_RESET_DELAY = 1.0f;
    static constexpr float HEADER_BUTTONS_DELAY = 1.0f;

    struct ItemLayoutHolder {
        engine::Ref<engine::GameObject> itemGameObject;
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::Text> itemNameText;
        engine::Ref<engine::Text> amountText;
        // The row shows thumb, the translated name and desc, or "x" and the amount when desc is empty.
        void SetupGraphics(const std::string& thumb, const std::string& itemName, int amount, const std::string& desc);
        void Disable();
    };

    ItemLayoutHolder item1Holder, item2Holder, item3Holder, item4Holder, item5Holder, item6Holder;
    // Runs the clean-up after closing; it must outlive the popup's switched-off
    // object (the menu manager's). The popup's own object when unset.
    engine::Ref<engine::Behaviour> cleanupOwner;

#define ITEM_POPUP_ROW(N)                                                                                  \
    void SetupItem##N(const std::string& thumb, const std::string& itemName, int amount) {                \
        item##N##Holder.SetupGraphics(thumb, itemName, amount, "");                                        \
    }                                                                                                      \
    void SetupItem##N(const std::string& thumb, const std::string& itemName, int amount,                  \
                      const std::string& desc) {                                                           \
        item##N##Holder.SetupGraphics(thumb, itemName, amount, desc);                                      \
    }                                                                                                      \
    void SetupItem##N(const ShopConfigSO::ShopItemPowerUp& item) { SetupPowerUp(item##N##Holder, item); }  \
    void SetupItem##N(const ShopConfigSO::ShopItemCurrency& item) { SetupCurrency(item##N##Holder, item); }
    ITEM_POPUP_ROW(1)
    ITEM_POPUP_ROW(2)
    ITEM_POPUP_ROW(3)
    ITEM_POPUP_ROW(4)
    ITEM_POPUP_ROW(5)
    ITEM_POPUP_ROW(6)
#undef ITEM_POPUP_ROW

    void OnPopupOpened();
    void OnPopupClosed();
    void EnableButtonClicksOnHeader();
    // Every row hidden: how the popup is made, and how it is left after closing.
    void HideAllRows();

private:
    std::array<ItemLayoutHolder*, 6> Rows();
    static void SetupPowerUp(ItemLayoutHolder& row, const ShopConfigSO::ShopItemPowerUp& item);
    static void SetupCurrency(ItemLayoutHolder& row, const ShopConfigSO::ShopItemCurrency& item);
    engine::Routine ClosedCoroutine();
    int openings_ = 0;
};
