#pragma once
// Usage counters saved as one JSON text under the plain preference
// "AppStateData". Construct one (which loads it), change a counter, SaveData.
// Keep each use to that one call: a copy held across another writer's save
// would write back the counters it read before.
#include <string>

class AppStateData {
public:
    static constexpr const char* PLAYER_PREFS_NAME = "AppStateData";
    // Not saved: the map scene is the one running (the header's coin events say where).
    static inline bool IsMapScene = false;

    int appStartNumber = 0;
    int outOfCoinsNumber = 0;
    int lifeLostNumber = 0;
    int outOfLives = 0;
    std::string versionName;
    int consecutiveWinNumber = 0;
    int consecutiveLoseNumber = 0;
    int maxConsecutiveWinNumber = 0;
    int maxConsecutiveLoseNumber = 0;
    int numberOfReviveShow = 0;
    int numberOfReviveClosed = 0;
    int numberOfReviveNotEnoughCoins = 0;
    int numberOfReviveVideo = 0;
    int numberOfReviveForCoins = 0;
    int numberOfReviveCoinsAmount = 0;
    int numberOfFreeRevive = 0;
    int numberOfBombUse = 0;
    int numberOfColorBombUse = 0;
    int numberOfFreezeUse = 0;
    int buyPowerUpBomb = 0;
    int buyPowerUpColorBomb = 0;
    int buyPowerUpFreeze = 0;
    int buyPowerUpBombAmount = 0;
    int buyPowerUpColorBombAmount = 0;
    int buyPowerUpFreezeAmount = 0;
    int numberOfBombVideo = 0;
    int numberOfColorBombVideo = 0;
    int numberOfFreezeVideo = 0;
    int numberOfNoCoinsBomb = 0;
    int numberOfNoCoinsColorBomb = 0;
    int numberOfNoCoinsFreeze = 0;
    int numberOfPreciseShotUse = 0;
    int numberOfProtectorUse = 0;
    int numberOfSpinnerUse = 0;
    int buyBoosterPrecise = 0;
    int buyBoosterProtector = 0;
    int buyBoosterSpinner = 0;
    int buyBoosterPreciseAmount = 0;
    int buyBoosterProtectorAmount = 0;
    int buyBoosterSpinnerAmount = 0;
    int numberOfPreciseShotVideo = 0;
    int numberOfProtectorVideo = 0;
    int numberOfSpinnerVideo = 0;
    int numberOfNoCoinsPreciseShot = 0;
    int numberOfNoCoinsProtector = 0;
    int numberOfNoCoinsSpinner = 0;
    int preciseShotUsingStatus = 0;
    int protectorUsingStatus = 0;
    int spinnerUsingStatus = 0;

    // Loads the saved record; members the text lacks stay 0.
    AppStateData();
    // Writes the whole record under PLAYER_PREFS_NAME; the store is flushed by its owners.
    void SaveData() const;

    std::string ToJson() const;
    // Fills the members the text has; false (and logged) when it is not a JSON object.
    bool FromJson(const std::string& text);
};
