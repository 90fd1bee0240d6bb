#pragma once
// Applies the remote configuration to the tuning of level play, economy and
// progression once the fetched values are active: twenty documents in a fixed
// order, each written into its receivers. The first value that cannot be read
// stops the run at that step (logged with its path): what was written stays, the
// later steps keep their editor values.
#include <memory>
#include <string>
#include <vector>

#include "economy/IAPProduct.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "level/RemoteLevelsClass.h"

class Areas;
class BoosterDataSO;
class BoosterUnlimitedSO;
class CurrencyProgressionSO;
class FreeRewardsDataSO;
class IntVariable;
class ItemCurrencyData;
class JsonNode;
class LevelDifficultySO;
class LifeSO;
class PowerOnBallsSO;
class PowerUpData;
class RemoteValueReader;
class ReviveDataSO;
class Rewardable;

class RemoteConfigDefaultValuesHelper : public engine::Behaviour {
public:
    static constexpr int STEPS = 20;

    // The remote level rows; none before step 16 has run.
    static inline std::shared_ptr<RemoteLevelsClass> remoteLevelsData;

    // Reward targets of GetRewardable.
    ItemCurrencyData* coins = nullptr;
    PowerUpData* bomb = nullptr;
    PowerUpData* colorBomb = nullptr;
    PowerUpData* fireball = nullptr;
    PowerUpData* dracaris = nullptr;
    PowerUpData* freezeTime = nullptr;
    LifeSO* life = nullptr;
    BoosterDataSO* boosterPreciseShot = nullptr;
    BoosterDataSO* boosterProtector = nullptr;
    BoosterDataSO* boosterSpinner = nullptr;
    BoosterUnlimitedSO* boosterUnlimitedPreciseShot = nullptr;
    BoosterUnlimitedSO* boosterUnlimitedProtector = nullptr;
    BoosterUnlimitedSO* boosterUnlimitedSpinner = nullptr;

    IntVariable* startCoinsRef = nullptr;
    IntVariable* reviveDailyLimit = nullptr;
    IntVariable* reviveShotsNumber = nullptr;

    PowerUpData* powerUp_fireball = nullptr;
    PowerUpData* powerUp_bomb = nullptr;
    PowerUpData* powerUp_freeze = nullptr;
    PowerUpData* powerUp_colorBomb = nullptr;
    PowerUpData* powerUp_dracaris = nullptr;

    ReviveDataSO* reviveData = nullptr;
    LifeSO* lifeData = nullptr;
    FreeRewardsDataSO* freeRewardsData = nullptr;
    Areas* areasData = nullptr;
    CurrencyProgressionSO* currencyProgressionSO = nullptr;

    BoosterDataSO* booster_preciseShot = nullptr;
    BoosterDataSO* booster_protector = nullptr;
    BoosterDataSO* booster_spinner = nullptr;

    LevelDifficultySO* levelsDifficultyData = nullptr;

    PowerOnBallsSO* powerOnBalls_Pause = nullptr;
    PowerOnBallsSO* powerOnBalls_Rewind = nullptr;
    PowerOnBallsSO* powerOnBalls_Slow = nullptr;
    PowerOnBallsSO* powerOnBalls_Meteor = nullptr;

    // The six coin packs, smallest first.
    std::vector<IAPProduct> shopIAPs;

    // Sets every reference to the authored assets, as the scene's editor did.
    void WireEditorReferences();

    // Runs the twenty steps; the number of steps that completed (20 when all did).
    int LoadValuesFromRemoteConfig();
    // The asset a reward name stands for, or null for a name not in the table.
    Rewardable* GetRewardable(const std::string& nameOfReward) const;
    void ClearAllReferences();

    void Start() override;

private:
    using Step = bool (RemoteConfigDefaultValuesHelper::*)(RemoteValueReader&);
    struct StepEntry {
        const char* key;
        Step run;
    };
    static const StepEntry STEP_TABLE[STEPS];
    engine::ScopedConnection loaded_;

    // Level play.
    bool ApplyLevelsDifficulty(RemoteValueReader& r);
    bool ApplyPowerUpsUseReminder(RemoteValueReader& r);
    bool ApplyPowersOnBalls(RemoteValueReader& r);
    bool ApplyRemoteLevels(RemoteValueReader& r);
    // Economy and progression.
    bool ApplyStartCoins(RemoteValueReader& r);
    bool ApplyReviveDailyLimit(RemoteValueReader& r);
    bool ApplyReviveShotsNumber(RemoteValueReader& r);
    bool ApplyPowerUps(RemoteValueReader& r);
    bool ApplyAds(RemoteValueReader& r);
    bool ApplyRevive(RemoteValueReader& r);
    bool ApplyLives(RemoteValueReader& r);
    bool ApplyRate(RemoteValueReader& r);
    bool ApplyCurrencyProgression(RemoteValueReader& r);
    bool ApplyFreePrizes(RemoteValueReader& r);
    bool ApplyAreas(RemoteValueReader& r);
    bool ApplyLostOffers(RemoteValueReader& r);
    bool ApplyCoinPacks(RemoteValueReader& r);
    bool ApplySpecialOffers(RemoteValueReader& r);
    bool ApplyMenuPriorities(RemoteValueReader& r);
    bool ApplyBoosters(RemoteValueReader& r);

    // The key's document parsed; nothing (a fault) when it is no JSON.
    std::optional<JsonNode> Document(RemoteValueReader& r);
    bool IntKey(RemoteValueReader& r, IntVariable* target, int min, int max);
    bool ItemsOf(RemoteValueReader& r, const JsonNode& doc, PowerUpData* const (&items)[3]);
};
