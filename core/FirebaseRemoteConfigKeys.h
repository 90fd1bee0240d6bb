/*
 * Gathers the texts under which the remote configuration is queried, so that callers share one
 * spelling. The text and not the constant's name reaches the lookup, so it has to match the key in
 * the defaults and on the server character for character; the mix of upper and lower case is part
 * of the key.
 */
#pragma once
// The keys of the remote configuration.
class FirebaseRemoteConfigKeys {
public:
    static constexpr const char* StartCoins = "startCoins";
    static constexpr const char* PowerUpsData = "powerUps_Config";
    static constexpr const char* FreePrizesRewards = "freePrizes_Rewards";
    // A separate entry from the key above: the suffix makes it another key with its own value.
    static constexpr const char* FreePrizesRewardsEditor = "freePrizes_Rewards_EDITOR";
    static constexpr const char* AdsData = "ads_Config";
    static constexpr const char* ReviveData = "revive_Config";
    static constexpr const char* LivesData = "lives_Config";
    static constexpr const char* RateData = "rate_Config";
    static constexpr const char* AreasData = "Areas_Data";
    static constexpr const char* currencyProgressionWin = "currency_Progression_Win";
    static constexpr const char* BoostersData = "boosters_Config";
    static constexpr const char* ReviveDailyLimit = "revive_Daily_Limit";
    static constexpr const char* ReviveShotsNumber = "revive_Shots_Number";
    static constexpr const char* PowerUpsUseReminder = "powerUps_UseReminder";
    static constexpr const char* RemoteLevelsData = "remote_Levels_Data";
    static constexpr const char* LevelsDifficultyData = "levels_Difficulty_Data";
    static constexpr const char* IAPcoinsRewardsData = "IAP_Coins_Rewards";
    static constexpr const char* GenericSpecilOffersFireRate = "generic_Special_Offers_Fire_Rate";
    static constexpr const char* MenuPrioritiesOrderData = "Menu_Priorities_Order";
    static constexpr const char* PowersOnBalls = "powersOnBalls_Config";
    static constexpr const char* LvlFailedOffers = "Lvl_Failed_Offers";
    // Read by FirstSceneController::ShowTestMessage for the start-up screen.
    static constexpr const char* TestMessage = "test_message";
};
