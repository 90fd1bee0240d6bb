// The remote tuning of economy and progression: start coins, revive, power-ups and
// boosters, ads, lives, the rate prompt, coin progression, free prizes, areas,
// lose offers, coin packs, special offers and the build popup.
#include <fmt/format.h>

#include "core/IntVariable.h"
#include "core/LocalizationDataSO.h"
#include "core/RemoteConfigDefaultValuesHelper.h"
#include "core/RemoteValueReader.h"
#include "economy/AdsManager.h"
#include "economy/LifeSO.h"
#include "economy/OnLoseOffersController.h"
#include "economy/BoosterDataSO.h"
#include "economy/PowerUpData.h"
#include "economy/RemoveAdsPopupHelper.h"
#include "economy/ReviveDataSO.h"
#include "economy/SpecialOfferManager.h"
#include "engine/Log.h"
#include "progression/AreaManager.h"
#include "progression/Areas.h"
#include "progression/FreeRewardsDataSO.h"
#include "screens/CurrencyProgressionSO.h"
#include "screens/MapController.h"

using H = RemoteConfigDefaultValuesHelper;

namespace {
// Plausibility limits for the reads below. The largest, 1000000000, still fits a 32-bit int, whose
// maximum is 2147483647.
constexpr int MAX_LEVEL = 100000;
constexpr int MAX_PRICE = 1000000000;
constexpr int MAX_AMOUNT = 1000000;
// One year of 365 days, 31536000 seconds.
constexpr int MAX_SECONDS = 365 * 24 * 3600;
constexpr int MAX_COUNT = 100000;
}  // namespace

bool H::ApplyStartCoins(RemoteValueReader& r) { return IntKey(r, startCoinsRef, 0, MAX_PRICE); }
// Zero is a legal limit here, while -1 is refused by IntKey and leaves the variable as it was.
bool H::ApplyReviveDailyLimit(RemoteValueReader& r) { return IntKey(r, reviveDailyLimit, 0, MAX_COUNT); }
bool H::ApplyReviveShotsNumber(RemoteValueReader& r) { return IntKey(r, reviveShotsNumber, 0, MAX_COUNT); }

// Rows are matched to receivers by position, not by name: row 0 of the document's first element
// goes to items[0], row 2 to items[2]. A caller must therefore list its items in the document's
// order. Values go straight into the assets, so a fault in a later row leaves the earlier rows
// already changed.
bool H::ItemsOf(RemoteValueReader& r, const JsonNode& doc, PowerUpData* const (&items)[3]) {
    // All three receivers are checked before the first write, so a missing one changes nothing.
    for (auto* item : items)
        if (!item) return r.Fail(nullptr, "no receiver");
    const JsonNode* list = r.At(&doc, 0);
    for (size_t i = 0; i < 3; ++i) {
        const JsonNode* e = r.At(list, i);
        PowerUpData& p = *items[i];
        r.Int(e, "unlocksOnLevel", p.unlocksOnLevel, 1, MAX_LEVEL);
        // The document says priceInCoins where the field is called priceInGold; renaming either
        // side alone breaks the pairing.
        r.Int(e, "priceInCoins", p.priceInGold, 0, MAX_PRICE);
        r.Int(e, "initialAmount", p.initialAmount, 0, MAX_AMOUNT);
        r.Int(e, "priceForSecondOffer", p.priceForSecondOffer, 0, MAX_PRICE);
        r.Int(e, "amountForSecondOffer", p.amountForSecondOffer, 0, MAX_AMOUNT);
        r.Int(e, "priceForThirdOffer", p.priceForThirdOffer, 0, MAX_PRICE);
        r.Int(e, "amountForThirdOffer", p.amountForThirdOffer, 0, MAX_AMOUNT);
    }
    return r.ok();
}

bool H::ApplyPowerUps(RemoteValueReader& r) {
    auto doc = Document(r);
    // The item order mirrors the rows of the document: bomb, freeze, color bomb.
    return doc && ItemsOf(r, *doc, {powerUp_bomb, powerUp_freeze, powerUp_colorBomb});
}

bool H::ApplyBoosters(RemoteValueReader& r) {
    auto doc = Document(r);
    if (!doc) return false;
    // Row 2 is the spinner, the same row ItemsOf later writes to the third item. These two members
    // are read as text for the log line, and a fault in either ends the step before any booster is
    // changed.
    const JsonNode* spinner = r.Path(&*doc, {0, 2});
    std::string unlocks, third;
    r.Text(spinner, "unlocksOnLevel", unlocks);
    r.Text(spinner, "priceForThirdOffer", third);
    if (!r.ok()) return false;
    engine::Log::Info(fmt::format("[RemoteConfig] spinner unlocks on level {}, third offer costs {}", unlocks, third));
    return ItemsOf(r, *doc, {booster_preciseShot, booster_protector, booster_spinner});
}

bool H::ApplyAds(RemoteValueReader& r) {
    auto doc = Document(r);
    if (!doc) return false;
    // Elements 0 and 1 hold the interstitial and rewarded lists, element 2 the pacing values. In
    // both lists entry 0 is the global switch and the placements follow from entry 1.
    const JsonNode* inter = r.At(&*doc, 0);
    r.Bool(r.At(inter, 0), "disableInterstitial", AdsManager::disableInterstitial);
    const JsonNode* rewarded = r.At(&*doc, 1);
    r.Bool(r.At(rewarded, 0), "disableRewarded", AdsManager::disableVideoReward);
    const JsonNode* pacing = r.At(&*doc, 2);
    r.Int(pacing, "continueWithAdsInitialShow", AdsManager::continueWithAdsPopup_initialShow, 0, MAX_COUNT);
    r.Int(pacing, "continueWithAdsFireRate", AdsManager::continueWithAdsPopup_fireRate, 1, MAX_COUNT);
    r.Int(pacing, "removeAdsInitialTime", RemoveAdsPopupHelper::noAdsTimeInSeconds, 0, MAX_SECONDS);
    r.Int(pacing, "removeAdsAdditionalTime", RemoveAdsPopupHelper::noAdsAdditionalTime, 0, MAX_SECONDS);
    // The switches and pacing values are written by now and stay even if a placement below turns
    // out to be faulty.
    if (!r.ok()) return false;

    AdsManager* ads = AdsManager::Instance();
    // Starts at 1 to step over the switch entry: a list of four entries holds three placements.
    for (size_t i = 1; r.ok() && i < r.Count(inter); ++i) {
        const JsonNode* e = r.At(inter, i);
        std::string placement;
        if (!r.Text(e, "placement", placement)) break;
        // A placement the manager does not know is passed over without a fault, so the document
        // may name more placements than the game has. The break means only the first entry with a
        // matching name is tuned.
        for (auto& entry : ads->interstitials) {
            if (entry.name != placement) continue;
            r.Bool(e, "enabled", entry.enabled);
            r.Int(e, "firerate", entry.fireRate, 1, MAX_COUNT);
            r.Int(e, "initialshow", entry.initialShow, 0, MAX_COUNT);
            break;
        }
    }
    for (size_t i = 1; r.ok() && i < r.Count(rewarded); ++i) {
        const JsonNode* e = r.At(rewarded, i);
        std::string placement;
        if (!r.Text(e, "placement", placement)) break;
        // Rewarded placements take only the enabled flag; they have no pacing of their own in the
        // document.
        for (auto& entry : ads->videoRewards) {
            if (entry.name != placement) continue;
            r.Bool(e, "enabled", entry.enabled);
            break;
        }
    }
    return r.ok();
}

bool H::ApplyRevive(RemoteValueReader& r) {
    if (!reviveData) return r.Fail(nullptr, "no receiver");
    auto doc = Document(r);
    if (!doc) return false;
    const JsonNode* push = r.Path(&*doc, {0, 0});
    r.Int(push, "percentBackwardLower", reviveData->percentBackwardLower, 0, 100);
    // The lower percentage just read is the floor for the higher one, so the order of these two
    // reads matters: with a lower value of 20, a higher value of 10 is refused.
    r.Int(push, "percentBackwardHigher", reviveData->percentBackwardHigher, reviveData->percentBackwardLower, 100);
    const JsonNode* bands = r.At(&*doc, 1);
    // Bands are collected aside and swapped in at the end, so a faulty band leaves the old list
    // whole. The two percentages above are already written by then.
    std::vector<ReviveDataSO::ReviveDataInstance> list;
    for (size_t i = 0; r.ok() && i < r.Count(bands); ++i) {
        const JsonNode* b = r.At(bands, i);
        ReviveDataSO::ReviveDataInstance band;
        r.Int(b, "LevelMin", band.levelMin, 1, MAX_LEVEL);
        r.Int(b, "LevelMax", band.levelMax, band.levelMin, MAX_LEVEL);
        r.Int(b, "Price", band.price, 0, MAX_PRICE);
        // The document carries no item and no later-revive prices: the editor band
        // that covers the same levels keeps them, so later revives are not free.
        const ReviveDataSO::ReviveDataInstance* editor = reviveData->BandFor(band.levelMin);
        // When no editor band covers the level, the last one lends its item and prices. With an
        // empty editor list the band keeps its own defaults.
        if (!editor && !reviveData->reviveDataList.empty()) editor = &reviveData->reviveDataList.back();
        if (editor) {
            band.item = editor->item;
            band.secondRevivePrice = editor->secondRevivePrice;
            band.thirdPlusReviveIncrement = editor->thirdPlusReviveIncrement;
        }
        list.push_back(band);
    }
    if (!r.ok()) return false;
    // The swap has to wait until the loop is done, because editor points into the list being
    // replaced.
    reviveData->reviveDataList = std::move(list);
    return true;
}

bool H::ApplyLives(RemoteValueReader& r) {
    if (!lifeData) return r.Fail(nullptr, "no receiver");
    auto doc = Document(r);
    if (!doc) return false;
    // A reference into the asset, so the three settings take effect as they are read; only the
    // price list is held back until it is complete.
    LifeSO::LivesConfig& c = lifeData->config;
    const JsonNode* settings = r.Path(&*doc, {0, 0});
    r.Int(settings, "MaxLives", c.maxLives, 1, 1000);
    r.Int(settings, "LifeRefillDuration", c.lifeRefillDuration, 1, MAX_SECONDS);
    r.Int(settings, "WatchVideoMultiHeartsReward", c.watchVideoMultiHeartsReward, 0, 1000);
    const JsonNode* prices = r.Path(&*doc, {1, 0});
    std::vector<int> list;
    // The member count decides how many names are asked for. Three members mean LifePrice1 to
    // LifePrice3, stored at positions 0 to 2. A member with another name would raise the count and
    // make the loop ask for a price that is not there.
    for (size_t i = 1; r.ok() && i <= r.Count(prices); ++i) {
        int price = 0;
        if (r.Int(prices, fmt::format("LifePrice{}", i), price, 0, MAX_PRICE)) list.push_back(price);
    }
    if (!r.ok()) return false;
    c.priceListPerLifeNumber = std::move(list);
    return true;
}

bool H::ApplyRate(RemoteValueReader& r) {
    auto doc = Document(r);
    if (!doc) return false;
    const JsonNode* c = r.Path(&*doc, {0, 0});
    r.Int(c, "UnlockLevel", MapController::levelRate, 1, MAX_LEVEL);
    // The lower bound of 1 keeps zero out of the modulo.
    r.Int(c, "UnlockLevelModulo", MapController::levelRateModulo, 1, MAX_LEVEL);
    r.Int(c, "MinTimeForRate", MapController::minTimeRate, 0, MAX_SECONDS);
    return r.ok();
}

bool H::ApplyCurrencyProgression(RemoteValueReader& r) {
    if (!currencyProgressionSO) return r.Fail(nullptr, "no receiver");
    auto doc = Document(r);
    if (!doc) return false;
    const JsonNode* rowsNode = r.Path(&*doc, {0, 0});
    std::vector<CurrencyProgressionSO::CurrencyProgressionCoins> rows;
    for (size_t a = 0; r.ok() && a < r.Count(rowsNode); ++a) {
        // Each row sits one level down, inside its own wrapper, hence the extra 0 in the path.
        const JsonNode* w = r.Path(rowsNode, {a, 0});
        CurrencyProgressionSO::CurrencyProgressionCoins row;
        // Level 0 is accepted here, whereas the revive bands start at 1. Each maximum below uses
        // the minimum read just before it as its floor, so no row can end before it starts.
        r.Int(w, "LevelMin", row.levelMin, 0, MAX_LEVEL);
        r.Int(w, "LevelMax", row.levelMax, row.levelMin, MAX_LEVEL);
        r.Int(w, "CurrencyMin", row.currencyMin, 0, MAX_PRICE);
        r.Int(w, "CurrencyMax", row.currencyMax, row.currencyMin, MAX_PRICE);
        r.Int(w, "NumberOfDivisions", row.numberOfDivisions, 1, MAX_COUNT);
        rows.push_back(row);
    }
    if (!r.ok()) return false;
    currencyProgressionSO->SetProgressionRemote(std::move(rows));
    return true;
}

bool H::ApplyFreePrizes(RemoteValueReader& r) {
    if (!freeRewardsData) return r.Fail(nullptr, "no receiver");
    auto doc = Document(r);
    if (!doc) return false;
    // The timer is written at once, so a fault in the days below leaves the new duration with the
    // old prizes.
    r.Int(r.Path(&*doc, {0, 0}), "TimeDurationInSeconds", freeRewardsData->timerDurationInSeconds, 1, MAX_SECONDS);
    const JsonNode* daysNode = r.Path(&*doc, {1, 0});
    std::vector<FreeRewardsDataSO::RewardsByDay> days;
    for (size_t d = 0; r.ok() && d < r.Count(daysNode); ++d) {
        const JsonNode* y = r.Path(daysNode, {d, 0});
        // Every prize takes two members, RewardN and AmountN, so six members make three prizes.
        // The numbering starts at 1, and an odd member left over is ignored by the integer
        // division.
        size_t prizes = r.Count(y) / 2;
        engine::Log::Info(fmt::format("[RemoteConfig] free prizes day {}: {} prizes", d + 1, prizes));
        FreeRewardsDataSO::RewardsByDay day;
        for (size_t i = 1; r.ok() && i <= prizes; ++i) {
            std::string name;
            RewardItem prize;
            if (!r.Text(y, fmt::format("Reward{}", i), name)) break;
            prize.item = GetRewardable(name);
            // One unknown reward name fails the whole step, and none of the collected days are
            // handed over.
            if (!prize.item) return r.Fail(y->Get(fmt::format("Reward{}", i)), fmt::format("'{}' names no reward", name));
            if (r.Int(y, fmt::format("Amount{}", i), prize.amount, 0, MAX_AMOUNT)) day.rewards.push_back(prize);
        }
        days.push_back(std::move(day));
    }
    if (!r.ok()) return false;
    // SetRewards can still refuse the finished list, which is turned into a fault on the days
    // node.
    if (!freeRewardsData->SetRewards(std::move(days))) return r.Fail(daysNode, "a prize has no item");
    return true;
}

bool H::ApplyAreas(RemoteValueReader& r) {
    if (!areasData) return r.Fail(nullptr, "no receiver");
    auto doc = Document(r);
    if (!doc) return false;
    const JsonNode* list = r.Path(&*doc, {0, 0});
    size_t count = r.Count(list);
    engine::Log::Info(fmt::format("[RemoteConfig] {} areas", count));
    // Built aside: a fault part-way leaves the whole editor list, not a cut one.
    std::vector<AreaData> areas;
    for (size_t a = 0; r.ok() && a < count; ++a) {
        const JsonNode* area = r.Path(list, {a, 0});
        const JsonNode* z = r.At(r.Member(area, "Localization"), 0);
        std::vector<LocalizationDataSO> texts;
        // The texts come as key1, value1, key2, value2 and so on: four members give two entries.
        for (size_t i = 1; r.ok() && i <= r.Count(z) / 2; ++i) {
            LocalizationDataSO t;
            r.Text(z, fmt::format("key{}", i), t.key);
            r.Text(z, fmt::format("value{}", i), t.val);
            texts.push_back(std::move(t));
        }
        AreaData data;
        r.Text(area, "Name", data.areaName);
        r.Int(area, "id", data.areaID, 1, MAX_COUNT);
        // The upper bound is the largest 32-bit int, so any non-negative version that fits is
        // accepted.
        r.Int(area, "Version", data.version, 0, INT32_MAX);
        data.localizationData = std::move(texts);
        areas.push_back(std::move(data));
    }
    if (!r.ok()) return false;
    areasData->areasData = std::move(areas);
    return true;
}

bool H::ApplyLostOffers(RemoteValueReader& r) {
    auto doc = Document(r);
    if (!doc) return false;
    // Here the members sit directly on the document's root, without the list wrappers of the steps
    // above.
    r.Int(&*doc, "minLvlToShowTryAgainVideo", OnLoseOffersController::minLvlToShowTryAgainVideo, 1, MAX_LEVEL);
    r.Int(&*doc, "minLvlToShowReviveIAP", OnLoseOffersController::minLvlToShowReviveIAP, 1, MAX_LEVEL);
    return r.ok();
}

bool H::ApplyCoinPacks(RemoteValueReader& r) {
    // Same order as the packs built in WireEditorReferences. Product ids are not compared, so
    // reordering one list alone would put amounts on the wrong packs.
    static const char* PACKS[] = {"small.coins_1.99",     "medium.coins_5.99",        "bag.of.coins_9.99",
                                  "chest.of.coins_19.99", "big.chest.of.coins_49.99", "mountain.of.coins_99.99"};
    auto doc = Document(r);
    if (!doc) return false;
    // Guards the fixed indexes 0 to 5 used below.
    if (shopIAPs.size() < 6) return r.Fail(nullptr, fmt::format("the shop has {} coin packs, fewer than 6", shopIAPs.size()));
    for (size_t i = 0; r.ok() && i < 6; ++i) {
        if (shopIAPs[i].rewards.empty())
            return r.Fail(nullptr, fmt::format("the coin pack {} has no reward line", shopIAPs[i].productId));
        // At i = 1 the member "medium.coins_5.99" replaces the authored 3500 coins of the second
        // pack. Amounts are written one by one, so packs before a faulty one keep their new value.
        r.Int(&*doc, PACKS[i], shopIAPs[i].rewards[0].amount, 1, MAX_PRICE);
    }
    return r.ok();
}

bool H::ApplySpecialOffers(RemoteValueReader& r) {
    auto doc = Document(r);
    if (!doc) return false;
    // Both moduli must be at least 1, which keeps zero out of them.
    r.Int(&*doc, "outOfCoinsModulus", SpecialOfferManager::outOfCoinsModulus, 1, MAX_COUNT);
    r.Int(&*doc, "outOfLivesModulus", SpecialOfferManager::outOfLivesModulus, 1, MAX_COUNT);
    return r.ok();
}

bool H::ApplyMenuPriorities(RemoteValueReader& r) {
    auto doc = Document(r);
    if (!doc) return false;
    // The upgrade count may be 0, while the level starts at 1. Both are class-wide values, so no
    // receiver has to be checked first.
    r.Int(&*doc, "minNumberOfUpgradesToShowPopUp", AreaManager::minNumberOfUpgradesToShowPopUp, 0, MAX_COUNT);
    r.Int(&*doc, "minLvlToShowBuildPopUpByPriority", AreaManager::minLvlToShowBuildPopUpByPriority, 1, MAX_LEVEL);
    return r.ok();
}
