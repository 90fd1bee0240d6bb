#pragma once
// A button that grants coins: the item popup shows them for 2 s while they are
// saved at once through the header, then the header's counter catches up. With
// `watchVideoToAddCurrency` it asks for a rewarded video without a placement,
// which never shows, so such a button grants nothing. Gems are shown, never granted.
#include <functional>
#include <string>

#include "core/MyButton.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class ItemCurrencyData;
class ItemPopupHelper;

namespace engine {
class Text;
}

class ButtonAddCurrency : public MyButton {
public:
    enum class CurrencyType { GOLD = 0, GEMS = 1, BOTH = 2 };
    static constexpr const char* ITEM_POPUP = "ItemPopupHolder";
    static constexpr float POPUP_SECONDS = 2;
    static constexpr float AFTER_CLOSE_SECONDS = 0.1f;

    CurrencyType currencyType = CurrencyType::GOLD;
    int goldAmountToAdd = 0;
    int gemsAmountToAdd = 0;
    bool watchVideoToAddCurrency = false;
    ItemCurrencyData* coinsGraphicsSO = nullptr;
    ItemCurrencyData* diamondsGraphicsSO = nullptr;
    bool showRewardsInUI = false;
    engine::Ref<engine::Text> goldTextRef, gemsTextRef;
    std::vector<std::function<void()>> OnRewardVideoCompletedAdditionalAction;
    engine::Ref<ItemPopupHelper> itemPopupHelper;

    void Start() override;
    void OnButtonClick() override;
    void GiveReward();

private:
    engine::Routine GiveRewardCoroutine();
};
