/*
 * Grants coins in two separate steps: GiveReward changes the balance, through the scene's header
 * or straight in the stored preferences, and the two animation methods ask the dispatcher for a
 * flight. AddAmount is a further path that acts on the header alone.
 */
#include "screens/ItemCurrencyData.h"

#include "core/CUtils.h"
#include "engine/DataAssetReader.h"
#include "engine/PlayerPrefs.h"
#include "screens/RewardHeader.h"
#include "screens/RewardsDispatcherController.h"

namespace {
constexpr const char* TOTAL_COINS = "TotalCoins";

void FlyCoins(const std::string& amount) {
    if (auto* dispatcher = RewardsDispatcherController::Current()) dispatcher->GainCoins(amount, true, {});
}
}  // namespace

void ItemCurrencyData::GiveReward(int amount) {
    if (RewardHeader* header = RewardHeader::Current()) {
        header->SaveCoinsInAdvance(amount);
        return;
    }
    // With no header the sum is written at once: 120 stored and 50 given make 170, and a missing
    // key counts as 0.
    engine::PlayerPrefs::SetInt(TOTAL_COINS, engine::PlayerPrefs::GetInt(TOTAL_COINS, 0) + amount);
    engine::PlayerPrefs::Save();
}

void ItemCurrencyData::GiveRewardAnimation(int amount, Position) { FlyCoins(std::to_string(amount)); }

void ItemCurrencyData::GiveRewardAnimationFade(const std::string& amount, bool, Position, float) { FlyCoins(amount); }

std::string ItemCurrencyData::GetThumb(engine::Image*) { return icon; }

void ItemCurrencyData::AddAmount(int amount) {
    if (CUtils::ToLowerInvariant(name) != "coins") return;
    if (RewardHeader* header = RewardHeader::Current()) header->AddCoins(amount);
}

void ItemCurrencyData::Read(engine::DataAssetReader& r) {
    r.Field("name", name);
    r.Field("icon", icon);
    r.Field("iconGray", iconGray);
}
