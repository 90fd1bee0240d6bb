#include "economy/BuyPowerUpButton.h"

#include <fmt/format.h>

#include "core/BrovikUtils.h"
#include "core/IntVariable.h"
#include "economy/PowerUpData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "level/BuyPowerUpGameplayPopupHelper.h"

void BuyPowerUpButton::Awake() {
    if (!button) button = GetComponent<engine::Button>();
    if (engine::Button* b = button.get())
        b->onClick.AddListener([self = engine::Ref<BuyPowerUpButton>(this)] {
            if (self) self->Buy();
        });
}

int BuyPowerUpButton::Amount() const {
    if (!powerUp || buyType == BuyType::REWARD_VIDEO) return 1;
    return offerIndex == 1 ? powerUp->amountForSecondOffer : offerIndex == 2 ? powerUp->amountForThirdOffer : 1;
}

int BuyPowerUpButton::Price() const {
    if (!powerUp) return 0;
    return offerIndex == 1 ? powerUp->priceForSecondOffer
                           : offerIndex == 2 ? powerUp->priceForThirdOffer : powerUp->priceInGold;
}

void BuyPowerUpButton::Initialize(const PowerUpData* data) {
    powerUp = data;
    if (engine::Text* t = amountText.get()) t->text = fmt::format("x{}", Amount());
    if (engine::Text* t = priceText.get()) t->text = buyType == BuyType::REWARD_VIDEO ? "Free" : std::to_string(Price());
}

bool BuyPowerUpButton::Buy() {
    if (!powerUp) return false;
    const int amount = Amount();
    if (buyType == BuyType::REWARD_VIDEO) {
        // The simulated video network completes at once.
        BuyPowerUpGameplayPopupHelper::videoWatchedInLevel = true;
    } else {
        const int coins = engine::PlayerPrefs::GetInt(COINS_KEY, 0);
        const int price = Price();
        if (price < 0 || coins < price) {
            // No shop to send the player to yet: the popup stays open, nothing changes.
            engine::Log::Info(fmt::format("[buy] {} coins do not pay {} for '{}'", coins, price, powerUp->name));
            return false;
        }
        engine::PlayerPrefs::SetInt(COINS_KEY, coins - price);
        if (auto* variable = engine::Resources::Load<IntVariable>("Variables/TotalCoins")) variable->SetValue(coins - price);
    }
    Brovik::Utils::ChangeBoosterNumber(powerUp->ID, amount);
    OnPurchaseCompleted.Invoke(amount);
    return true;
}
