#pragma once
// One offer of the in-level power-up buy popup: a number of the power-up for
// coins, or one for a rewarded video. A purchase that cannot be paid changes
// nothing and completes nothing.
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class PowerUpData;

class BuyPowerUpButton : public engine::Behaviour {
public:
    enum class BuyType { GOLD = 0, INAPP = 1, REWARD_VIDEO = 2, NONE = 3 };
    static constexpr const char* COINS_KEY = "TotalCoins";

    // After a power-up bought with coins or a video has been granted, with the amount bought.
    static inline engine::Event<int> OnPurchaseCompleted;

    BuyType buyType = BuyType::GOLD;
    // Which of the item's three offers this is (0: priceInGold for one; 1 and 2 the packs).
    int offerIndex = 0;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> amountText, priceText;
    const PowerUpData* powerUp = nullptr;

    int Amount() const;
    int Price() const;
    void Initialize(const PowerUpData* data);
    void RefreshPowerUpAmount() {}
    // Pays and grants; false when it could not be paid.
    bool Buy();

    void Awake() override;
};
