// Random damage to the default documents, applied through the steps: nothing
// crashes and no receiver ends up holding a value it cannot use.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/IntVariable.h"
#include "economy/AdsManager.h"
#include "economy/LifeSO.h"
#include "economy/OnLoseOffersController.h"
#include "economy/PowerUpData.h"
#include "economy/RemoveAdsPopupHelper.h"
#include "economy/ReviveDataSO.h"
#include "economy/SpecialOfferManager.h"
#include "engine/Resources.h"
#include "level/FooterBooster.h"
#include "level/LevelDifficultySO.h"
#include "level/PowerOnBallsSO.h"
#include "progression/AreaManager.h"
#include "progression/Areas.h"
#include "progression/FreeRewardsDataSO.h"
#include "screens/CurrencyProgressionSO.h"
#include "screens/MapController.h"
#include "tests/core/RemoteTuningFixture.h"

using engine::Resources;
using json = nlohmann::ordered_json;

namespace {

// Every draw in a run comes from one generator: which documents to damage, which node, and what to
// put there. CheckReceivers states the ranges that must hold after a run, whether it completed or
// stopped early.
class RemoteTuningFuzzTest : public RemoteTuningFixture {
protected:
    // The seed is fixed and the generator is not reseeded between rounds, so round N depends on
    // the draws of the rounds before it. Adding or removing a Pick call changes the damage of
    // everything that follows.
    std::mt19937 rng{20261227};

    // Both ends are included, so Pick(3) gives 0, 1 or 2. n must be at least 1: with 0, n - 1
    // wraps to the largest size_t. Callers test for empty containers and texts first.
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }

    json RandomValue() {
        // Texts at the edges of what a number parser takes: 2147483648 and -2147483649 are one
        // past either end of a 32-bit int, and 1e40 is beyond a float. The others vary case,
        // spaces and sign, or are plain words.
        static const char* texts[] = {"",     "-1",  "0",    "1",     "2147483648", "-2147483649", "1e40",
                                      "nan",  "inf", "true", "FALSE", "abc",        "2.5",         "-0.5",
                                      "FAST", "Fast", " 3",  "3 ",    "99999999",   "Coins",       "Gems"};
        switch (Pick(6)) {
            case 0: return nullptr;
            case 1: return json::array();
            case 2: return json::object();
            // Whole numbers from -1000 to 999, as bare JSON numbers rather than quoted texts.
            case 3: return static_cast<int>(Pick(2000)) - 1000;
            // Quarters from -5 to 4.75; a pick of 20 gives 0.0, a zero stored as a decimal.
            case 4: return 0.25 * static_cast<double>(Pick(40)) - 5;
            default: return texts[Pick(std::size(texts))];
        }
    }

    // A random node of the document (containers included).
    json* RandomNode(json& doc, json** parent, std::string* key, size_t* index) {
        // Walks down from the root by a random child at each level. The parent stays null when the
        // walk ends at the root, and the caller has to check for that.
        json* node = &doc;
        *parent = nullptr;
        // At most six levels down. The walk ends sooner at a plain value or an empty container,
        // which has no child to pick.
        int depth = static_cast<int>(Pick(7));
        for (int d = 0; d < depth && (node->is_object() || node->is_array()) && !node->empty(); ++d) {
            *parent = node;
            size_t i = Pick(node->size());
            *index = i;
            if (node->is_object()) {
                // Object iterators of this library cannot jump by an offset, so the walk steps
                // forward i times.
                auto it = node->begin();
                std::advance(it, static_cast<long>(i));
                *key = it.key();
                node = &it.value();
            } else {
                node = &(*node)[i];
            }
        }
        // The key is that of the last object passed and may be stale when the parent is an array,
        // so callers look at the parent's type before using the key or the index.
        return node;
    }

    // Makes one change at a random node, with four equally likely kinds. Removing or copying does
    // nothing when the root itself was picked, as it has no parent.
    void Mutate(json& doc) {
        json* parent = nullptr;
        std::string key;
        size_t index = 0;
        json* node = RandomNode(doc, &parent, &key, &index);
        switch (Pick(4)) {
            case 0: *node = RandomValue(); break;
            case 1:  // remove it
                if (parent && parent->is_object())
                    parent->erase(key);
                else if (parent && parent->is_array())
                    parent->erase(index);
                break;
            case 2:  // a copy beside it
                // The copy goes to the end, so the entries already there keep their positions and
                // the list grows by one.
                if (parent && parent->is_array()) parent->push_back(*node);
                if (parent && parent->is_object()) (*parent)[key + "_copy"] = *node;
                break;
            default:
                // An emptied list keeps its place in the document but has no entry 0, a different
                // fault from a missing member.
                if (node->is_array()) node->clear();
                else *node = RandomValue();
        }
    }

    // These ranges must hold for editor values as well as remote ones, because a run that stopped
    // early leaves a mix of both.
    void CheckReceivers() {
        auto finite = [](float f) { return std::isfinite(f); };
        auto* d = LevelDifficultySO::Get();
        EXPECT_GE(d->DifficultyStartsOnLvl, 1);
        // The finite test is needed beside the comparison: infinity is greater than 0 and would
        // pass on its own.
        EXPECT_TRUE(finite(d->minSpeedOnLvl) && d->minSpeedOnLvl > 0);
        EXPECT_GE(d->maxSpeedOnLvl, d->minSpeedOnLvl);
        for (float f : d->speedLevelMultiplier) EXPECT_TRUE(finite(f) && f > 0);
        // These are amounts to add, so a negative one is accepted and just nan and infinity are
        // ruled out.
        for (float f : d->blinkBossToAdd) EXPECT_TRUE(finite(f));
        for (float f : d->colorChangeTimeToAdd) EXPECT_TRUE(finite(f));
        for (auto t : d->dracarisType) EXPECT_TRUE(!DracarisTypeName(t).empty());
        EXPECT_LE(LevelDifficultySO::minHealthBossValue, LevelDifficultySO::maxHealthBossValue);
        EXPECT_GE(LevelDifficultySO::minHealthBossValue, 1);

        for (const char* v : {"Variables/StartCoins", "Variables/ReviveDailyLimit", "Variables/ReviveShotsNumber"})
            EXPECT_GE(Resources::Load<IntVariable>(v)->Value(), 0) << v;
        for (const char* n : {"Bomb", "FreezeTime", "ColorBomb", "PreciseShot", "Protector", "Spinner"}) {
            auto* p = ItemAsset(n);
            EXPECT_GE(p->unlocksOnLevel, 1);
            // One check for six numbers: if the smallest is not negative, none is.
            EXPECT_GE(std::min({p->priceInGold, p->initialAmount, p->priceForSecondOffer, p->amountForSecondOffer,
                                p->priceForThirdOffer, p->amountForThirdOffer}),
                      0);
        }
        EXPECT_GE(AdsManager::continueWithAdsPopup_fireRate, 1);
        EXPECT_GE(AdsManager::continueWithAdsPopup_initialShow, 0);
        EXPECT_GE(RemoveAdsPopupHelper::noAdsTimeInSeconds, 0);
        EXPECT_GE(RemoveAdsPopupHelper::noAdsAdditionalTime, 0);
        for (auto& e : AdsManager::Instance()->interstitials) {
            EXPECT_GE(e.fireRate, 1);
            EXPECT_GE(e.initialShow, 0);
        }
        auto* revive = Resources::Load<ReviveDataSO>("Economy/ReviveData");
        // One chain for the whole rule, 0 <= lower <= higher <= 100, so swapped percentages fail
        // as well as ones out of range.
        EXPECT_TRUE(0 <= revive->percentBackwardLower && revive->percentBackwardLower <= revive->percentBackwardHigher &&
                    revive->percentBackwardHigher <= 100);
        for (auto& b : revive->reviveDataList) {
            EXPECT_LE(b.levelMin, b.levelMax);
            EXPECT_GE(b.price, 0);
        }
        auto& lives = Resources::Load<LifeSO>("Economy/Lives")->config;
        EXPECT_GE(lives.maxLives, 1);
        EXPECT_GE(lives.lifeRefillDuration, 1);
        for (int p : lives.priceListPerLifeNumber) EXPECT_GE(p, 0);
        EXPECT_GE(MapController::levelRate, 1);
        EXPECT_GE(MapController::levelRateModulo, 1);
        EXPECT_GE(MapController::minTimeRate, 0);
        for (auto& r : Resources::Load<CurrencyProgressionSO>("Screens/CurrencyProgression")->coinsProgressionData) {
            EXPECT_LE(r.levelMin, r.levelMax);
            EXPECT_LE(r.currencyMin, r.currencyMax);
            EXPECT_GE(r.numberOfDivisions, 1);
        }
        auto* free = Resources::Load<FreeRewardsDataSO>("Progression/FreeRewards");
        EXPECT_GE(free->timerDurationInSeconds, 1);
        for (auto& day : free->listOfRewardsByDay)
            for (auto& p : day.rewards) {
                // A reward name that matches no item must stop the step and not leave a prize
                // without an item.
                EXPECT_NE(p.item, nullptr);
                EXPECT_GE(p.amount, 0);
            }
        for (auto& a : Resources::Load<Areas>("Progression/Areas")->areasData) EXPECT_GE(a.areaID, 1);
        EXPECT_GE(FooterBooster::requiredUseNumberForAdditionalInfo_Bomb, 0);
        EXPECT_GE(OnLoseOffersController::minLvlToShowTryAgainVideo, 1);
        EXPECT_TRUE(PowerOnBallsSO::SLOW_FACTOR > 0 && PowerOnBallsSO::SLOW_FACTOR <= 1);
        EXPECT_GT(PowerOnBallsSO::SPAWN_INTERVAL, 0);
        EXPECT_LE(PowerOnBallsSO::SPAWN_OFFSET_MIN, PowerOnBallsSO::SPAWN_OFFSET_MAX);
        for (const char* n : {"Pause", "Rewind", "Slow", "Meteor"}) {
            auto* b = Resources::Load<PowerOnBallsSO>(std::string("PowerBalls/") + n);
            EXPECT_GE(b->minUnlockedLevel, 1);
            EXPECT_GE(b->pointsToSpawn, 1);
        }
        // The rows exist only once their step has succeeded, so a round that stopped before it has
        // nothing to check here.
        if (auto& levels = RemoteConfigDefaultValuesHelper::remoteLevelsData)
            for (auto& l : levels->levels) {
                EXPECT_GE(l.levelNumber, 1);
                // The speed is optional in a row; a row without one is valid.
                if (l.speed) {
                    EXPECT_TRUE(finite(*l.speed) && *l.speed > 0);
                }
            }
        for (auto& p : helper->shopIAPs) EXPECT_GE(p.rewards.at(0).amount, 1);
        EXPECT_GE(SpecialOfferManager::outOfCoinsModulus, 1);
        EXPECT_GE(SpecialOfferManager::outOfLivesModulus, 1);
        EXPECT_GE(AreaManager::minNumberOfUpgradesToShowPopUp, 0);
    }
};

TEST_F(RemoteTuningFuzzTest, DamagedDocumentsNeverCrashOrLeaveAnUnusableValue) {
    // Taken from a sorted map, so the same pick means the same document in each run. Only texts
    // are damaged; the int values stay as they were.
    std::vector<std::string> keys;
    for (auto& [k, v] : texts)
        if (k != "test_message") keys.push_back(k);
    const auto pristine = texts;
    int completed = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        ResetReceivers();
        // Damage must not pile up from round to round, or soon no run would complete.
        texts = pristine;
        // Damage one to three documents, structurally or as bytes.
        for (size_t n = 1 + Pick(3); n > 0; --n) {
            const std::string& key = keys[Pick(keys.size())];
            // One time in five the raw text loses up to eight characters, which usually breaks the
            // JSON itself. The erase stops at the end of the text when fewer are left.
            if (Pick(5) == 0) {
                std::string& t = texts[key];
                if (!t.empty()) t.erase(Pick(t.size()), 1 + Pick(8));
                continue;
            }
            // Edit works on the parsed form, so a text that no longer parses is left as it is.
            // Byte damage that still parses can get structural damage on top.
            if (!json::accept(texts[key])) continue;  // already damaged as bytes
            Edit(key, [this](json& doc) {
                // Each change starts again from the root, so a later one may hit what an earlier
                // one put in.
                for (size_t m = 1 + Pick(3); m > 0; --m) Mutate(doc);
            });
        }
        int steps = Apply();
        EXPECT_GE(steps, 0);
        EXPECT_LE(steps, RemoteConfigDefaultValuesHelper::STEPS);
        completed += steps == RemoteConfigDefaultValuesHelper::STEPS;
        // Checked after stopped runs too, since a step may have written some values before its
        // fault.
        CheckReceivers();
        // Stops at the first bad round, so the failure output ends with the round that caused it.
        if (HasFailure()) break;
    }
    // Some damage is harmless (a member no step reads): those runs complete.
    EXPECT_GT(completed, 0);
    // The limit is the number of rounds above; change both together. If all 300 completed, the
    // damage would be testing nothing.
    EXPECT_LT(completed, 300) << "no damage reached a step";
}

}  // namespace
