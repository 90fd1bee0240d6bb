#pragma once
// The shop's records that other screens show. Only the two item records so far.
class PowerUpData;
class ItemCurrencyData;

class ShopConfigSO {
public:
    struct ShopItemPowerUp {
        PowerUpData* powerUpData = nullptr;
        int rewardAmount = 0;
    };
    struct ShopItemCurrency {
        ItemCurrencyData* itemData = nullptr;
        int rewardAmount = 0;
    };
};
