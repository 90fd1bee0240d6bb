/*
 * Feeds remote-config values into the game's tuning data and describes the result as text, so that
 * tests can compare states. SetUp fills two maps, texts and ints, with the editor defaults; Edit
 * changes a JSON entry in the first of them. Apply registers both maps as remote-config defaults
 * and has the helper distribute them to statics and assets. ResetReceivers puts those targets
 * back, and Fingerprint prints them. Edits have no effect until the next Register or Apply.
 */
#include "tests/core/RemoteTuningFixture.h"

#include <fmt/format.h>

#include "core/FirebaseRemoteConfigManager.h"
#include "core/IntVariable.h"
#include "economy/AdsManager.h"
#include "economy/LifeSO.h"
#include "economy/OnLoseOffersController.h"
#include "economy/PowerUpData.h"
#include "economy/RemoveAdsPopupHelper.h"
#include "economy/ReviveDataSO.h"
#include "economy/BoosterDataSO.h"
#include "economy/SpecialOfferManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "level/FooterBooster.h"
#include "level/LevelDifficultySO.h"
#include "level/PowerOnBallsSO.h"
#include "progression/AreaManager.h"
#include "progression/Areas.h"
#include "progression/FreeRewardsDataSO.h"
#include "screens/CurrencyProgressionSO.h"
#include "screens/MapController.h"
#include "screens/Rewardable.h"
#include "sdk/RemoteConfig.h"
#include "tests/support/GameStatics.h"


void RemoteTuningFixture::SetUp() {
    TestWorld::SetUp();
    helper = engine::GameObject::Create("RemoteConfigDefaultValuesHelper")->AddComponent<RemoteConfigDefaultValuesHelper>();
    helper->WireEditorReferences();
    std::vector<RemoteConfigStringKeyValue> s;
    std::vector<RemoteConfigIntKeyValue> i;
    FirebaseRemoteConfigManager::LoadEditorDefaults(s, i);
    // Indexing by key means that a key listed twice keeps its last value.
    for (auto& e : s) texts[e.key] = e.value;
    for (auto& e : i) ints[e.key] = e.value;
}

// Undoes what Apply changed: statics are restored, assets unloaded so that later loads start
// afresh, and the ad lists copied back. The texts and ints maps keep their edits.
void RemoteTuningFixture::ResetReceivers() {
    RestoreGameStatics();
    engine::Resources::UnloadAssets();
    AdsManager* ads = AdsManager::Instance();
    // Being static, these copies are taken on the first call in the process and reused by each
    // later one. That first call must therefore come before anything alters the ad lists, or the
    // altered lists become the baseline.
    static const std::vector<AdsManager::InterstitalClass> interstitials = ads->interstitials;
    static const std::vector<AdsManager::VideoRewardClass> videos = ads->videoRewards;
    ads->interstitials = interstitials;
    ads->videoRewards = videos;
    // Has to follow the unload, so that the helper refers to the assets as they are loaded now.
    helper->WireEditorReferences();
}

void RemoteTuningFixture::Register() {
    std::map<std::string, sdk::RemoteConfig::DefaultValue> values;
    for (auto& [k, v] : texts) values[k] = v;
    // Integers are added second, so a key present in both maps ends up with its integer value.
    for (auto& [k, v] : ints) values[k] = v;
    sdk::RemoteConfig::DefaultInstance().SetDefaultsAsync(values, [](sdk::RemoteConfig::TaskState) {});
    // Setting defaults is asynchronous; the frame gives it time to finish before values are read.
    // The callback ignores the outcome.
    Step();
}

int RemoteTuningFixture::Apply() {
    // Registering on each call picks up edits made since the last one. The return value is
    // whatever the helper reports.
    Register();
    return helper->LoadValuesFromRemoteConfig();
}

void RemoteTuningFixture::Edit(const std::string& key, const std::function<void(nlohmann::ordered_json&)>& change) {
    // Using at() makes an unknown key throw instead of quietly adding an entry, and malformed JSON
    // throws as well. The ordered type keeps the members in their original sequence when the
    // document is written back.
    auto doc = nlohmann::ordered_json::parse(texts.at(key));
    change(doc);
    texts[key] = doc.dump();
}

namespace {
// Puts a comma after each element, so 1, 2, 3 gives [1,2,3,] and an empty vector gives [].
template <class T>
std::string List(const std::vector<T>& v) {
    std::string s = "[";
    for (auto& x : v) s += fmt::format("{},", x);
    return s + "]";
}
}  // namespace

PowerUpData* ItemAsset(const std::string& name) {
    // These three are BoosterDataSO assets in a folder of their own. They are returned as
    // PowerUpData pointers, so callers can treat all six items alike.
    if (name == "PreciseShot" || name == "Protector" || name == "Spinner")
        return engine::Resources::Load<BoosterDataSO>("Economy/Boosters/" + name);
    return engine::Resources::Load<PowerUpData>("Economy/PowerUps/" + name);
}

namespace {
std::string Item(const PowerUpData* p) {
    // A missing asset becomes the word none, so it shows up as a difference in the text instead of
    // a crash.
    if (!p) return "none";
    return fmt::format("{}:{},{},{},{},{},{},{}", p->ID, p->unlocksOnLevel, p->priceInGold, p->initialAmount,
                       p->priceForSecondOffer, p->amountForSecondOffer, p->priceForThirdOffer, p->amountForThirdOffer);
}
}  // namespace

// Builds one labelled line per receiver, or per entry of a list, so that comparing two results
// shows which target changed. A tuning value that is not printed here goes unnoticed by such a
// comparison, so a new receiver needs its own line.
std::string RemoteTuningFixture::Fingerprint() const {
    using engine::Resources;
    std::string s;
    auto* d = LevelDifficultySO::Get();
    std::vector<int> dragons;
    // The enum values are turned into integers so that List can format them.
    for (auto t : d->dracarisType) dragons.push_back(static_cast<int>(t));
    s += fmt::format("difficulty {} {} {} {} {} {} {} {} {} {} {} {} {} {} {}\n", d->DifficultyStartsOnLvl,
                     d->minSpeedOnLvl, d->maxSpeedOnLvl, List(d->speedLevelMultiplier), List(d->numberOfMovesToAdd),
                     List(d->frequencyOfPowerOnBallsToAdd), List(d->pointsOfPowerOnBallsToAdd),
                     List(d->healthBossToAdd), List(d->frequencyOfPowerBossToAdd), List(d->blinkBossToAdd),
                     List(d->colorChangeTimeToAdd), List(dragons), LevelDifficultySO::minHealthBossValue,
                     LevelDifficultySO::maxHealthBossValue, "");
    s += fmt::format("ints {} {} {}\n", Resources::Load<IntVariable>("Variables/StartCoins")->Value(),
                     Resources::Load<IntVariable>("Variables/ReviveDailyLimit")->Value(),
                     Resources::Load<IntVariable>("Variables/ReviveShotsNumber")->Value());
    for (const char* n : {"Bomb", "FreezeTime", "ColorBomb", "PreciseShot", "Protector", "Spinner"})
        s += fmt::format("item {} {}\n", n, Item(ItemAsset(n)));
    s += fmt::format("ads {} {} {} {} {} {}\n", AdsManager::disableInterstitial, AdsManager::disableVideoReward,
                     AdsManager::continueWithAdsPopup_initialShow, AdsManager::continueWithAdsPopup_fireRate,
                     RemoveAdsPopupHelper::noAdsTimeInSeconds, RemoveAdsPopupHelper::noAdsAdditionalTime);
    for (auto& e : AdsManager::Instance()->interstitials)
        s += fmt::format("interstitial {} {} {} {}\n", e.name, e.enabled, e.fireRate, e.initialShow);
    for (auto& e : AdsManager::Instance()->videoRewards) s += fmt::format("video {} {}\n", e.name, e.enabled);
    auto* revive = Resources::Load<ReviveDataSO>("Economy/ReviveData");
    s += fmt::format("revive {} {}\n", revive->percentBackwardLower, revive->percentBackwardHigher);
    // The item is printed as an address, which tells one object from another but has meaning only
    // within a single run.
    for (auto& b : revive->reviveDataList)
        s += fmt::format("band {} {} {} {} {} {}\n", b.levelMin, b.levelMax, b.price, static_cast<const void*>(b.item),
                         b.secondRevivePrice, b.thirdPlusReviveIncrement);
    auto* life = Resources::Load<LifeSO>("Economy/Lives");
    s += fmt::format("lives {} {} {} {}\n", life->config.maxLives, life->config.lifeRefillDuration,
                     life->config.watchVideoMultiHeartsReward, List(life->config.priceListPerLifeNumber));
    s += fmt::format("rate {} {} {}\n", MapController::levelRate, MapController::levelRateModulo,
                     MapController::minTimeRate);
    for (auto& r : Resources::Load<CurrencyProgressionSO>("Screens/CurrencyProgression")->coinsProgressionData)
        s += fmt::format("coins {} {} {} {} {}\n", r.levelMin, r.levelMax, r.currencyMin, r.currencyMax,
                         r.numberOfDivisions);
    auto* free = Resources::Load<FreeRewardsDataSO>("Progression/FreeRewards");
    s += fmt::format("free {}\n", free->timerDurationInSeconds);
    // Each day is one line: a day without rewards prints just the word day, and a reward without
    // an item prints none in place of a name.
    for (auto& day : free->listOfRewardsByDay) {
        s += "day";
        for (auto& p : day.rewards) s += fmt::format(" {}x{}({})", p.item ? p.item->name() : "none", p.amount, p.amountDescription);
        s += "\n";
    }
    for (auto& a : Resources::Load<Areas>("Progression/Areas")->areasData) {
        s += fmt::format("area {} {} {}", a.areaName, a.areaID, a.version);
        for (auto& l : a.localizationData) s += fmt::format(" {}={}", l.key, l.val);
        s += "\n";
    }
    s += fmt::format("reminder {} {} {}\n", FooterBooster::requiredUseNumberForAdditionalInfo_Bomb,
                     FooterBooster::requiredUseNumberForAdditionalInfo_Freeze,
                     FooterBooster::requiredUseNumberForAdditionalInfo_ColorBomb);
    s += fmt::format("lose {} {}\n", OnLoseOffersController::minLvlToShowTryAgainVideo,
                     OnLoseOffersController::minLvlToShowReviveIAP);
    s += fmt::format("balls {} {} {} {} {} {} {} {} {} {}\n", PowerOnBallsSO::INITIAL_DELAY,
                     PowerOnBallsSO::SPAWN_INTERVAL, PowerOnBallsSO::SPAWN_OFFSET_MIN, PowerOnBallsSO::SPAWN_OFFSET_MAX,
                     PowerOnBallsSO::DURATION_BEFORE_BLINK, PowerOnBallsSO::BLINK_DURATION,
                     PowerOnBallsSO::PAUSE_DURATION, PowerOnBallsSO::SLOW_FACTOR, PowerOnBallsSO::SLOW_DURATION,
                     PowerOnBallsSO::REWIND_DURATION);
    // The line above holds the statics shared by all power balls; this loop adds the two values
    // that belong to each asset.
    for (const char* n : {"Pause", "Rewind", "Slow", "Meteor"}) {
        auto* b = Resources::Load<PowerOnBallsSO>(std::string("PowerBalls/") + n);
        s += fmt::format("ball {} {} {}\n", n, b->minUnlockedLevel, b->pointsToSpawn);
    }
    auto& levels = RemoteConfigDefaultValuesHelper::remoteLevelsData;
    // A result of -1 means that no level data is set, as distinct from 0 for data that holds no
    // levels.
    s += fmt::format("levels {}\n", levels ? static_cast<int>(levels->levels.size()) : -1);
    // Only the first reward's amount is printed, with -1 for a pack that has none; a change to a
    // later reward leaves the text the same.
    for (auto& p : helper->shopIAPs) s += fmt::format("pack {} {}\n", p.productId, p.rewards.empty() ? -1 : p.rewards[0].amount);
    s += fmt::format("offers {} {} {} {}\n", SpecialOfferManager::outOfCoinsModulus,
                     SpecialOfferManager::outOfLivesModulus, AreaManager::minNumberOfUpgradesToShowPopUp,
                     AreaManager::minLvlToShowBuildPopUpByPriority);
    return s;
}
