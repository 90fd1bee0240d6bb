/*
 * Runs the remote configuration through a fixed table of steps and holds the asset pointers those
 * steps write to. WireEditorReferences has to come before the run, because a step whose receiver
 * is null stops it. Start either runs the table at once or waits for the server event. Each step
 * gets its own RemoteValueReader, which carries the key in and a fault out. A full run ends by
 * dropping many of the references, so the table is meant to be run through once.
 */
#include "core/RemoteConfigDefaultValuesHelper.h"

#include <fmt/format.h>

#include "core/FirebaseRemoteConfigKeys.h"
#include "core/FirebaseRemoteConfigManager.h"
#include "core/IntVariable.h"
#include "core/RemoteValueReader.h"
#include "economy/BoosterDataSO.h"
#include "economy/BoosterUnlimitedSO.h"
#include "screens/ItemCurrencyData.h"
#include "economy/LifeSO.h"
#include "economy/PowerUpData.h"
#include "economy/ReviveDataSO.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "level/LevelDifficultySO.h"
#include "level/PrePlayBoosterGameplayHandler.h"
#include "level/PowerOnBallsSO.h"
#include "progression/Areas.h"
#include "progression/FreeRewardsDataSO.h"
#include "screens/CurrencyProgressionSO.h"

using K = FirebaseRemoteConfigKeys;
using H = RemoteConfigDefaultValuesHelper;

// The row order is the run order, and a row's position plus one is the step number in the log.
// remoteLevelsData counts on RemoteLevelsData being row 16. A new row needs STEPS raised with it,
// and a removed one needs it lowered, or the loop would reach an entry with a null function
// pointer.
const H::StepEntry H::STEP_TABLE[H::STEPS] = {
    {K::LevelsDifficultyData, &H::ApplyLevelsDifficulty},
    {K::StartCoins, &H::ApplyStartCoins},
    {K::ReviveDailyLimit, &H::ApplyReviveDailyLimit},
    {K::ReviveShotsNumber, &H::ApplyReviveShotsNumber},
    {K::PowerUpsData, &H::ApplyPowerUps},
    {K::AdsData, &H::ApplyAds},
    {K::ReviveData, &H::ApplyRevive},
    {K::LivesData, &H::ApplyLives},
    {K::RateData, &H::ApplyRate},
    {K::currencyProgressionWin, &H::ApplyCurrencyProgression},
    {K::FreePrizesRewards, &H::ApplyFreePrizes},
    {K::AreasData, &H::ApplyAreas},
    {K::PowerUpsUseReminder, &H::ApplyPowerUpsUseReminder},
    {K::LvlFailedOffers, &H::ApplyLostOffers},
    {K::PowersOnBalls, &H::ApplyPowersOnBalls},
    {K::RemoteLevelsData, &H::ApplyRemoteLevels},
    {K::IAPcoinsRewardsData, &H::ApplyCoinPacks},
    {K::GenericSpecilOffersFireRate, &H::ApplySpecialOffers},
    {K::MenuPrioritiesOrderData, &H::ApplyMenuPriorities},
    {K::BoostersData, &H::ApplyBoosters},
};

void H::Start() {
    auto* manager = FirebaseRemoteConfigManager::Instance();
    if (manager->DataLoadedFromServer()) {
        LoadValuesFromRemoteConfig();
        return;
    }
    // The fetch has not finished yet, so the run waits for the event. The handler disconnects
    // itself first, so a repeated event does not start a second run.
    loaded_ = FirebaseRemoteConfigManager::DataLoadedFromServerEvent.Connect(this, [this] {
        loaded_.Disconnect();
        LoadValuesFromRemoteConfig();
    });
}

int H::LoadValuesFromRemoteConfig() {
    for (int i = 0; i < STEPS; ++i) {
        const StepEntry& step = STEP_TABLE[i];
        // A fresh reader per step keeps a fault from leaking into the next one.
        RemoteValueReader reader(step.key);
        // Both results count: a step can return false without recording a fault, which is then
        // logged as a missing receiver, or return true while the reader holds a fault.
        if (!(this->*step.run)(reader) || !reader.ok()) {
            engine::Log::Error(fmt::format(
                "[RemoteConfig] step {} stopped at {}; steps {} to {} keep their editor values", i + 1,
                reader.ok() ? std::string(step.key) + ": no receiver" : reader.fault(), i + 1 < STEPS ? i + 2 : STEPS,
                STEPS));
            // The return value counts completed steps. If step 5 fails, i is 4: the log names
            // steps 6 to 20 as untouched and the caller gets 4.
            return i;
        }
        engine::Log::Info(fmt::format("[RemoteConfig] step {} applied: {}", i + 1, step.key));
    }
    // Reached only when all steps succeeded; a stopped run keeps its references. After this a
    // second call would get no further than step 5, whose power-up pointers are now null.
    ClearAllReferences();
    return STEPS;
}

std::optional<JsonNode> H::Document(RemoteValueReader& r) {
    return r.Parse(FirebaseRemoteConfigManager::Instance()->GetStringValue(r.key()));
}

// The target is written only after every check has passed, so a refused value leaves the old one
// in place. Both bounds are inclusive: with 0..100000, 100000 is stored and 100001 is a fault.
bool H::IntKey(RemoteValueReader& r, IntVariable* target, int min, int max) {
    if (!target) return r.Fail(nullptr, "no receiver");
    auto value = FirebaseRemoteConfigManager::Instance()->GetIntValue(r.key());
    if (!value) return r.Fail(nullptr, "not a whole number in the 32-bit range");
    if (*value < min || *value > max) return r.Fail(nullptr, fmt::format("{} is outside {}..{}", *value, min, max));
    target->SetValue(*value);
    return true;
}

// Names match exactly, including case. Two pairs of names share an asset: FreezeTime with Rewind,
// and Dracaris with PaintBrush. A listed name whose pointer is not wired also gives null, but
// without the warning.
Rewardable* H::GetRewardable(const std::string& n) const {
    if (n == "Coins") return coins;
    if (n == "Bomb") return bomb;
    if (n == "ColorBomb") return colorBomb;
    if (n == "FreezeTime" || n == "Rewind") return freezeTime;
    if (n == "Fireball") return fireball;
    if (n == "Dracaris" || n == "PaintBrush") return dracaris;
    if (n == "Life") return life;
    if (n == "PreciseShot") return boosterPreciseShot;
    if (n == "Protector") return boosterProtector;
    if (n == "Spinner") return boosterSpinner;
    if (n == "PreciseShot_U") return boosterUnlimitedPreciseShot;
    if (n == "Protector_U") return boosterUnlimitedProtector;
    if (n == "Spinner_U") return boosterUnlimitedSpinner;
    // The revive, no-ads and chest kinds come with their own screens.
    engine::Log::Warning("[RemoteConfig] no rewardable named '" + n + "' in this build");
    return nullptr;
}

// Several assets are held through two pointers and only one is cleared here: bomb still resolves
// after powerUp_bomb is null. The three plain boosters are the reverse, as the pointers
// GetRewardable uses are the ones cleared.
void H::ClearAllReferences() {
    boosterPreciseShot = boosterProtector = boosterSpinner = nullptr;
    powerUp_fireball = powerUp_bomb = powerUp_freeze = powerUp_colorBomb = powerUp_dracaris = nullptr;
    reviveData = nullptr;
    lifeData = nullptr;
    freeRewardsData = nullptr;
    areasData = nullptr;
    currencyProgressionSO = nullptr;
    powerOnBalls_Pause = powerOnBalls_Rewind = powerOnBalls_Slow = powerOnBalls_Meteor = nullptr;
    // The data assets live for the run here, so there is nothing further to unload.
}

void H::WireEditorReferences() {
    using engine::Resources;
    coins = Resources::Load<ItemCurrencyData>("Economy/Coins");
    bomb = powerUp_bomb = Resources::Load<PowerUpData>("Economy/PowerUps/Bomb");
    colorBomb = powerUp_colorBomb = Resources::Load<PowerUpData>("Economy/PowerUps/ColorBomb");
    freezeTime = powerUp_freeze = Resources::Load<PowerUpData>("Economy/PowerUps/FreezeTime");
    fireball = powerUp_fireball = Resources::Load<PowerUpData>("Economy/PowerUps/Fireball");
    dracaris = powerUp_dracaris = Resources::Load<PowerUpData>("Economy/PowerUps/Dracaris");
    boosterPreciseShot = booster_preciseShot = Resources::Load<BoosterDataSO>(PrePlayBoosterGameplayHandler::PRECISE_SHOT_ASSET);
    boosterProtector = booster_protector = Resources::Load<BoosterDataSO>(PrePlayBoosterGameplayHandler::PROTECTOR_ASSET);
    boosterSpinner = booster_spinner = Resources::Load<BoosterDataSO>(PrePlayBoosterGameplayHandler::SPINNER_ASSET);
    boosterUnlimitedPreciseShot = Resources::Load<BoosterUnlimitedSO>("Economy/BoosterUnlimited/BoosterUnlimitedPreciseShot");
    boosterUnlimitedProtector = Resources::Load<BoosterUnlimitedSO>("Economy/BoosterUnlimited/BoosterUnlimitedProtector");
    boosterUnlimitedSpinner = Resources::Load<BoosterUnlimitedSO>("Economy/BoosterUnlimited/BoosterUnlimitedSpinner");
    life = lifeData = Resources::Load<LifeSO>("Economy/Lives");
    startCoinsRef = Resources::Load<IntVariable>("Variables/StartCoins");
    reviveDailyLimit = Resources::Load<IntVariable>("Variables/ReviveDailyLimit");
    reviveShotsNumber = Resources::Load<IntVariable>("Variables/ReviveShotsNumber");
    reviveData = Resources::Load<ReviveDataSO>("Economy/ReviveData");
    freeRewardsData = Resources::Load<FreeRewardsDataSO>("Progression/FreeRewards");
    areasData = Resources::Load<Areas>(Areas::ASSET_PATH);
    currencyProgressionSO = Resources::Load<CurrencyProgressionSO>("Screens/CurrencyProgression");
    levelsDifficultyData = LevelDifficultySO::Get();
    powerOnBalls_Pause = Resources::Load<PowerOnBallsSO>("PowerBalls/Pause");
    powerOnBalls_Rewind = Resources::Load<PowerOnBallsSO>("PowerBalls/Rewind");
    powerOnBalls_Slow = Resources::Load<PowerOnBallsSO>("PowerBalls/Slow");
    powerOnBalls_Meteor = Resources::Load<PowerOnBallsSO>("PowerBalls/Meteor");
    // Emptying the list first keeps a repeated wiring from doubling the packs.
    shopIAPs.clear();
    const std::pair<const char*, int> packs[] = {
        {"small.coins_1.99", 1000},         {"medium.coins_5.99", 3500},        {"bag.of.coins_9.99", 7500},
        {"chest.of.coins_19.99", 16000},    {"big.chest.of.coins_49.99", 45000}, {"mountain.of.coins_99.99", 100000},
    };
    // The packs copy the coins pointer, so coins must be loaded above. Their order is a contract
    // with ApplyCoinPacks, which addresses them by index.
    for (auto& [id, amount] : packs) shopIAPs.push_back(IAPProduct{id, {RewardItem{coins, amount, ""}}});
    // Comes last because the lookup goes through GetRewardable, which needs the reward pointers
    // set above.
    if (freeRewardsData) freeRewardsData->ResolveAuthoredDays([this](const std::string& n) { return GetRewardable(n); });
}
