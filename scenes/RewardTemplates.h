#pragma once
// The reward flights' and the card's templates, the contents of the popups
// "RewardScreenPopup" and "ItemPopupHolder" with their handlers, and each play
// scene's reward dispatcher, built from assets/Screens/RewardsDispatcher/<scene>.json.
#include <string>

namespace scenes {

inline constexpr const char* GENERIC_FLIGHT_TEMPLATE = "Game/Rewards/GenericFlight";
inline constexpr const char* COINS_FLIGHT_TEMPLATE = "Game/Rewards/CoinsFlight";
inline constexpr const char* STARS_FLIGHT_TEMPLATE = "Game/Rewards/StarsFlight";
inline constexpr const char* LIFE_FLIGHT_TEMPLATE = "Game/Rewards/LifeFlight";
inline constexpr const char* BALLS_FLIGHT_TEMPLATE = "Game/Rewards/BallsFlight";
inline constexpr const char* STAR_SPEND_TEMPLATE = "Game/Rewards/StarSpend";
inline constexpr const char* REWARD_CARD_TEMPLATE = "Game/Rewards/Card";
inline constexpr const char* REWARD_SCREEN_POPUP_TEMPLATE = "Popups/RewardScreenPopup";
inline constexpr const char* ITEM_POPUP_TEMPLATE = "Popups/ItemPopupHolder";
inline constexpr int COINS_IN_FLIGHT = 10;

void RegisterRewardTemplates();
// Builds the scene's dispatcher from its data file; call it once the objects its
// entries point at are built. Logs and builds nothing when the file is missing.
void BuildRewardsDispatcher(const std::string& sceneName);

}  // namespace scenes
