/*
 * Changes one or more of the remote documents, runs the twenty steps through Apply and checks what
 * reached the receivers. The steps run in a fixed order and stop at the first fault, so Apply's
 * result tells where a run ended: 6 means that step 7 failed. Several tests also pin down what a
 * failed step leaves behind, as some steps write values while reading and others replace a list
 * only when the whole of it is good. Tests with several cases call TearDown and SetUp between
 * them, so that each starts from editor values.
 */
#include <gtest/gtest.h>

#include <array>

#include "core/IntVariable.h"
#include "economy/BoosterDataSO.h"
#include "economy/BoosterUnlimitedSO.h"
#include "screens/ItemCurrencyData.h"
#include "economy/AdsManager.h"
#include "economy/LifeSO.h"
#include "economy/OnLoseOffersController.h"
#include "economy/PowerUpData.h"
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
using H = RemoteConfigDefaultValuesHelper;

namespace {

// ChangeEveryStep and Landed are a pair: the first makes one change for each step, the second
// tells which of them arrived. Both follow the order of the steps, as does the key list in the
// fault test, so a new step needs an entry in all three.
class RemoteTuningStepsTest : public RemoteTuningFixture {
protected:
    LevelDifficultySO* difficulty() { return LevelDifficultySO::Get(); }
    PowerUpData* item(const char* name) { return ItemAsset(name); }

    // One change per step, each visible in one receiver.
    void ChangeEveryStep() {
        // Each new value differs from the editor's, otherwise Landed would report a step that
        // never ran. Numbers are mostly written as quoted texts, the form these documents use.
        Edit("levels_Difficulty_Data", [](json& d) { d["Difficulty"][0]["DifficultyStartsOnLvl"] = "7"; });
        // The next three are plain int values, not documents, so they go in the other map and need
        // no Edit.
        ints["startCoins"] = 800;
        ints["revive_Daily_Limit"] = 4;
        ints["revive_Shots_Number"] = 6;
        Edit("powerUps_Config", [](json& d) { d["PowerUps"][0]["priceInCoins"] = "950"; });
        Edit("ads_Config", [](json& d) { d["Pacing"]["continueWithAdsFireRate"] = "4"; });
        Edit("revive_Config", [](json& d) { d["PushBack"][0]["percentBackwardLower"] = "25"; });
        Edit("lives_Config", [](json& d) { d["Settings"][0]["MaxLives"] = "6"; });
        Edit("rate_Config", [](json& d) { d["Rate"][0]["UnlockLevel"] = "16"; });
        Edit("currency_Progression_Win", [](json& d) { d["Win"][0]["Row1"][0]["CurrencyMax"] = "45"; });
        Edit("freePrizes_Rewards", [](json& d) { d["Timer"][0]["TimeDurationInSeconds"] = "43200"; });
        Edit("Areas_Data", [](json& d) { d["Areas"][0]["Area1"][0]["Name"] = "Valley"; });
        Edit("powerUps_UseReminder", [](json& d) { d["Bomb"] = "5"; });
        Edit("Lvl_Failed_Offers", [](json& d) { d["minLvlToShowTryAgainVideo"] = "16"; });
        Edit("powersOnBalls_Config", [](json& d) { d["slowFactor"] = "0.4"; });
        // The default document has no level rows to edit, so the whole text is replaced. The speed
        // is a bare number here, not a quoted one.
        texts["remote_Levels_Data"] = R"({"levels":[{"levelNumber":3,"speed":0.7}]})";
        // The dots belong to the member's name; the name is looked up as a whole and not as a
        // path. This pack is the first in the helper's list.
        Edit("IAP_Coins_Rewards", [](json& d) { d["small.coins_1.99"] = "1100"; });
        Edit("generic_Special_Offers_Fire_Rate", [](json& d) { d["outOfCoinsModulus"] = "3"; });
        Edit("Menu_Priorities_Order", [](json& d) { d["minLvlToShowBuildPopUpByPriority"] = "17"; });
        // The third booster is the Spinner, which Landed looks up by name.
        Edit("boosters_Config", [](json& d) { d["Boosters"][2]["priceForThirdOffer"] = "3700"; });
    }

    // Which of the changes above reached their receivers.
    std::array<bool, H::STEPS> Landed() {
        // Absent until its step has succeeded, so the entry below tests it before looking at the
        // rows.
        auto& levels = H::remoteLevelsData;
        // Entry s belongs to step s + 1. An entry forgotten for a new step would be false, and the
        // test that expects every change to land would fail.
        return {difficulty()->DifficultyStartsOnLvl == 7,
                Resources::Load<IntVariable>("Variables/StartCoins")->Value() == 800,
                Resources::Load<IntVariable>("Variables/ReviveDailyLimit")->Value() == 4,
                Resources::Load<IntVariable>("Variables/ReviveShotsNumber")->Value() == 6,
                item("Bomb")->priceInGold == 950,
                AdsManager::continueWithAdsPopup_fireRate == 4,
                Resources::Load<ReviveDataSO>("Economy/ReviveData")->percentBackwardLower == 25,
                Resources::Load<LifeSO>("Economy/Lives")->config.maxLives == 6,
                MapController::levelRate == 16,
                Resources::Load<CurrencyProgressionSO>("Screens/CurrencyProgression")->coinsProgressionData[0].currencyMax == 45,
                Resources::Load<FreeRewardsDataSO>("Progression/FreeRewards")->timerDurationInSeconds == 43200,
                Resources::Load<Areas>("Progression/Areas")->areasData[0].areaName == "Valley",
                FooterBooster::requiredUseNumberForAdditionalInfo_Bomb == 5,
                OnLoseOffersController::minLvlToShowTryAgainVideo == 16,
                PowerOnBallsSO::SLOW_FACTOR == 0.4f,
                levels && levels->levels.size() == 1 && levels->levels[0].speed == 0.7f,
                helper->shopIAPs[0].rewards[0].amount == 1100,
                SpecialOfferManager::outOfCoinsModulus == 3,
                AreaManager::minLvlToShowBuildPopUpByPriority == 17,
                item("Spinner")->priceForThirdOffer == 3700};
    }
};

// The documents and the editor values have to agree: applying the defaults must change nothing a
// player could notice. If someone changes an editor value without its document, or the other way
// round, the two fingerprints differ.
TEST_F(RemoteTuningStepsTest, TheDefaultDocumentsLeaveEveryReceiverAtItsEditorValue) {
    std::string before = Fingerprint();
    ASSERT_EQ(Apply(), H::STEPS);
    std::string after = Fingerprint();
    // The only difference: the remote level rows now exist, with no rows.
    auto pos = before.find("levels -1\n");
    // Without this position the replace below would throw, so the test ends here if the
    // fingerprint's wording changes.
    ASSERT_NE(pos, std::string::npos);
    // The 10 is the length of "levels -1" plus its line break. The fingerprint shows -1 while the
    // rows are absent and 0 when they exist but are empty.
    before.replace(pos, 10, "levels 0\n");
    EXPECT_EQ(after, before);
    ASSERT_TRUE(H::remoteLevelsData);
    EXPECT_TRUE(H::remoteLevelsData->levels.empty());
    EXPECT_TRUE(Logged("step 20 applied: boosters_Config"));
    // References no longer needed are let go once every step ran.
    EXPECT_EQ(helper->powerUp_bomb, nullptr);
    EXPECT_EQ(helper->reviveData, nullptr);
    // Not every reference is dropped: this one outlives a complete run.
    EXPECT_NE(helper->levelsDifficultyData, nullptr);
}

// Guards against a step that succeeds but writes nothing, which the defaults alone would not
// reveal.
TEST_F(RemoteTuningStepsTest, ChangedDocumentsLandInEveryReceiver) {
    ChangeEveryStep();
    ASSERT_EQ(Apply(), H::STEPS);
    std::array<bool, H::STEPS> all;
    all.fill(true);
    // Comparing whole arrays shows all the changes that went missing in one failure, not just the
    // first.
    EXPECT_EQ(Landed(), all);
}

// For a fault in step N, the steps before it have landed, step N and the later ones have not, and
// the log names both the step and its key.
TEST_F(RemoteTuningStepsTest, AFaultStopsAtItsStepAndLeavesTheLaterOnesAtTheirEditorValues) {
    const char* keys[H::STEPS] = {"levels_Difficulty_Data", "startCoins", "revive_Daily_Limit", "revive_Shots_Number",
                                  "powerUps_Config", "ads_Config", "revive_Config", "lives_Config", "rate_Config",
                                  "currency_Progression_Win", "freePrizes_Rewards", "Areas_Data",
                                  "powerUps_UseReminder", "Lvl_Failed_Offers", "powersOnBalls_Config",
                                  "remote_Levels_Data", "IAP_Coins_Rewards", "generic_Special_Offers_Fire_Rate",
                                  "Menu_Priorities_Order", "boosters_Config"};
    // Covers both ends of the order, one plain int key (step 2) and documents in between.
    for (int faulty : {1, 2, 6, 12, 16, 17, 20}) {
        SCOPED_TRACE(faulty);
        // The framework's own SetUp ran before this and its TearDown comes after the loop, so
        // ending one world and starting the next keeps the calls in pairs.
        TearDown();
        SetUp();
        // All the changes go in first and the fault replaces just one of them, so a later step
        // that ran by mistake would show up in Landed.
        ChangeEveryStep();
        std::string key = keys[faulty - 1];
        // An int key has no document to break. Its int value is removed and a text that is no
        // number takes its place.
        if (ints.count(key)) {
            ints.erase(key);
            texts[key] = "lots";
        } else {
            texts[key] = "{ not json";
        }
        // The faulty step itself is not counted: a fault in step 6 gives 5.
        EXPECT_EQ(Apply(), faulty - 1);
        auto landed = Landed();
        // s counts from 0. With step 6 faulty, entries 0 to 4 must be true and entries 5 to 19
        // false.
        for (int s = 0; s < H::STEPS; ++s) EXPECT_EQ(landed[static_cast<size_t>(s)], s < faulty - 1) << "step " << s + 1;
        EXPECT_TRUE(Logged(fmt::format("step {} stopped at {}", faulty, key)));
        // Nothing was let go: the steps did not all run.
        EXPECT_NE(helper->powerUp_bomb, nullptr);
    }
}

// All cases change the document of the first step, so a refused change gives 0 completed steps and
// an accepted one the full count.
TEST_F(RemoteTuningStepsTest, DifficultyDocumentPositionsAndNames) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        int steps;
        // Runs after Apply in both outcomes, so it also shows what a stopped step left in the
        // receiver.
        std::function<void(LevelDifficultySO&)> check;
    };
    const Case cases[] = {
        {"eight children: nothing is read",
         [](json& d) { d.erase("Difficulty"); }, 0,
         [](LevelDifficultySO& l) { EXPECT_EQ(l.DifficultyStartsOnLvl, 5); }},
        {"only the first value present",
         [](json& d) { d["Difficulty"][0] = json{{"DifficultyStartsOnLvl", "9"}}; }, 0,
         [](LevelDifficultySO& l) {
             // The 9 stays although the step failed: this step writes values as it reads them, so
             // a fault does not undo the earlier ones.
             EXPECT_EQ(l.DifficultyStartsOnLvl, 9);
             // The next value was missing, so the minimum speed is still the editor's.
             EXPECT_FLOAT_EQ(l.minSpeedOnLvl, 0.3f);
         }},
        {"a whole frequency is kept as a decimal",
         [](json& d) { d["Difficulty"][0]["PowerOnBalls"][0]["Frequency"][0]["Frequency-3"] = "2"; }, H::STEPS,
         [](LevelDifficultySO& l) { EXPECT_FLOAT_EQ(l.frequencyOfPowerOnBallsToAdd[2], 2.0f); }},
        {"a fractional frequency stops",
         [](json& d) { d["Difficulty"][0]["PowerOnBalls"][0]["Frequency"][0]["Frequency-3"] = "2.5"; }, 0,
         [](LevelDifficultySO& l) { EXPECT_FLOAT_EQ(l.frequencyOfPowerOnBallsToAdd[2], 0.0f); }},
        {"an exact dragon name",
         [](json& d) { d["Difficulty"][0]["Dracaris"][0]["DracarisType-1"] = "FAST"; }, H::STEPS,
         [](LevelDifficultySO& l) { EXPECT_EQ(l.dracarisType[0], DracarisType::FAST); }},
        {"a dragon name in another case stops",
         [](json& d) { d["Difficulty"][0]["Dracaris"][0]["DracarisType-1"] = "Fast"; }, 0,
         [](LevelDifficultySO& l) { EXPECT_EQ(l.dracarisType[0], DracarisType::ULTRA_FAST); }},
        {"members are reached by position, whatever their names",
         [](json& d) {
             // Copied before the erase, as the member is needed again under its new name.
             json speed = d["Difficulty"][0]["Speed"];
             d["Difficulty"][0].erase("Speed");
             // Members added to an ordered object go to the end, which would change their
             // positions. The object is therefore rebuilt, with the renamed member put in right
             // after DifficultyStartsOnLvl.
             json D = json::object();
             for (auto& [k, v] : d["Difficulty"][0].items()) {
                 D[k] = v;
                 if (k == "DifficultyStartsOnLvl") D["AnyName"] = speed;
             }
             // The names count from 1 and the list from 0, so speedOnLevel-6 is checked as
             // speedLevelMultiplier[5].
             D["AnyName"][0]["speedOnLevel-6"] = "1.5";
             d["Difficulty"][0] = D;
         },
         H::STEPS, [](LevelDifficultySO& l) { EXPECT_FLOAT_EQ(l.speedLevelMultiplier[5], 1.5f); }},
        {"a boss health range the wrong way round stops",
         [](json& d) { d["Difficulty"][0]["Boss"][0]["Health"][0]["MaxHealthValue"] = "2"; }, 0,
         [](LevelDifficultySO&) { EXPECT_EQ(LevelDifficultySO::maxHealthBossValue, 6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Edit("levels_Difficulty_Data", c.change);
        EXPECT_EQ(Apply(), c.steps);
        // The receiver is looked up anew for each case, as the world was rebuilt since the last
        // one.
        c.check(*difficulty());
    }
}

// The fault is in the receiver here, not in the document: the step has six values to place and
// must stop rather than write past the end of a list of four.
TEST_F(RemoteTuningStepsTest, AReceivingListShorterThanSixStops) {
    difficulty()->numberOfMovesToAdd.resize(4);
    EXPECT_EQ(Apply(), 0);
    EXPECT_TRUE(Logged("numberOfMovesToAdd has 4 entries"));
}

TEST_F(RemoteTuningStepsTest, ReminderNamesCarryTheirSpaces) {
    // The whole document is replaced. "Color Bomb" has its space but "FreezeTime" does not, and
    // that is the name that cannot be found.
    Edit("powerUps_UseReminder", [](json& d) { d = json{{"Bomb", "6"}, {"FreezeTime", "7"}, {"Color Bomb", "8"}}; });
    // Step 13 stops after storing the Bomb value and before the Freeze one, which is why 6 is new
    // below and 4 is the editor's.
    EXPECT_EQ(Apply(), 12);
    EXPECT_EQ(FooterBooster::requiredUseNumberForAdditionalInfo_Bomb, 6);
    EXPECT_EQ(FooterBooster::requiredUseNumberForAdditionalInfo_Freeze, 4);
}

// The first entry of each list holds the switch for the whole kind of ad, and the entries after it
// are single placements, matched by name and not by position.
TEST_F(RemoteTuningStepsTest, AdPlacements) {
    Edit("ads_Config", [](json& d) {
        d["Interstitials"][0] = json::object();  // no switch: reads as off
        // Its 9s would show up in an asset entry if an unknown placement were matched by position.
        d["Interstitials"][1] = json{{"placement", "Nowhere"}, {"enabled", "false"}, {"firerate", "9"}, {"initialshow", "9"}};
        // Leaving out "enabled" switches the placement off, yet its rates are still taken.
        d["Interstitials"][2] = json{{"placement", "LevelFailed"}, {"firerate", "5"}, {"initialshow", "1"}};
        // Upper case here and "False" below show that the switches are read whatever their case.
        d["Rewarded"][0]["disableRewarded"] = "TRUE";
        d["Rewarded"][2] = json{{"placement", "DoubleCoins"}, {"enabled", "False"}};
    });
    // Set to true beforehand, so that finding it false proves the step wrote it.
    AdsManager::disableInterstitial = true;
    ASSERT_EQ(Apply(), H::STEPS);
    auto* ads = AdsManager::Instance();
    EXPECT_FALSE(AdsManager::disableInterstitial);
    EXPECT_TRUE(AdsManager::disableVideoReward);
    EXPECT_TRUE(ads->interstitials[0].enabled);  // the unknown placement changed nothing
    EXPECT_EQ(ads->interstitials[0].fireRate, 2);
    EXPECT_FALSE(ads->interstitials[1].enabled);  // no "enabled": switched off
    EXPECT_EQ(ads->interstitials[1].fireRate, 5);
    // Entry 2 of the document reaches entry 1 of the asset, since the document's first entry is
    // the switch.
    EXPECT_FALSE(ads->videoRewards[1].enabled);
    EXPECT_TRUE(ads->videoRewards[0].enabled);
}

TEST_F(RemoteTuningStepsTest, AnAdSwitchThatIsNeitherTrueNorFalseStops) {
    Edit("ads_Config", [](json& d) { d["Interstitials"][0]["disableInterstitial"] = "yes"; });
    // Unlike a missing switch, which reads as off, a word that is neither value stops the ads
    // step.
    EXPECT_EQ(Apply(), 5);
}

// The number of members decides how many prices are looked for, and each one is then read by its
// numbered name.
TEST_F(RemoteTuningStepsTest, LifePricesAreCountedByMembers) {
    Edit("lives_Config", [](json& d) {
        // Four members give a list of four, replacing the editor's five prices.
        d["Prices"][0] = json{{"LifePrice1", "10"}, {"LifePrice2", "20"}, {"LifePrice3", "30"}, {"LifePrice4", "40"}};
    });
    ASSERT_EQ(Apply(), H::STEPS);
    EXPECT_EQ(Resources::Load<LifeSO>("Economy/Lives")->config.priceListPerLifeNumber, (std::vector<int>{10, 20, 30, 40}));

    TearDown();
    SetUp();
    Edit("lives_Config", [](json& d) {
        d["Settings"][0]["MaxLives"] = "7";
        // Three members mean that LifePrice1 to LifePrice3 are looked for. LifePrice3 is missing,
        // so the step stops although LifePrice4 is there.
        d["Prices"][0] = json{{"LifePrice1", "10"}, {"LifePrice2", "20"}, {"LifePrice4", "40"}};
    });
    EXPECT_EQ(Apply(), 7);
    auto* life = Resources::Load<LifeSO>("Economy/Lives");
    EXPECT_EQ(life->config.maxLives, 7);  // written before the fault
    // The first two prices could be read, but the list is replaced only as a whole, so the
    // editor's five remain.
    EXPECT_EQ(life->config.priceListPerLifeNumber, (std::vector<int>{900, 720, 540, 360, 180}));
}

// These texts are proper numbers, so parsing alone would let them through. The steps have to check
// the range, or the order of two values, before keeping them.
TEST_F(RemoteTuningStepsTest, RemoteValuesOutsideWhatTheReceiverCanHoldStop) {
    struct Case {
        const char* key;
        std::function<void(json&)> change;
        int steps;
    };
    // The count in each row is the number of steps before the one that refuses. For example,
    // Bands[1] starts at level 31, so a LevelMax of 3 would end before it begins, and step 7 stops
    // with 6 completed.
    const Case cases[] = {
        {"lives_Config", [](json& d) { d["Settings"][0]["MaxLives"] = "0"; }, 7},
        {"lives_Config", [](json& d) { d["Settings"][0]["LifeRefillDuration"] = "-5"; }, 7},
        {"currency_Progression_Win", [](json& d) { d["Win"][0]["Row2"][0]["NumberOfDivisions"] = "0"; }, 9},
        {"revive_Config", [](json& d) { d["Bands"][1]["LevelMax"] = "3"; }, 6},
        {"revive_Config", [](json& d) { d["PushBack"][0]["percentBackwardHigher"] = "250"; }, 6},
        {"powerUps_Config", [](json& d) { d["PowerUps"][1]["priceInCoins"] = "-1"; }, 4},
        {"generic_Special_Offers_Fire_Rate", [](json& d) { d["outOfLivesModulus"] = "0"; }, 17},
        {"powersOnBalls_Config", [](json& d) { d["spawnOffsetMax"] = "2"; }, 14},
        {"rate_Config", [](json& d) { d["Rate"][0]["UnlockLevelModulo"] = "0"; }, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TearDown();
        SetUp();
        Edit(c.key, c.change);
        EXPECT_EQ(Apply(), c.steps);
    }
}

TEST_F(RemoteTuningStepsTest, AnIntegerKeyAboveTheRangeStopsInsteadOfWrapping) {
    // One more than the largest 32-bit int. Wrapped, it would become -2147483648 coins.
    texts["startCoins"] = "2147483648";
    // The default int value has to go, so that the key is found only as a text.
    ints.erase("startCoins");
    EXPECT_EQ(Apply(), 1);
    // The start coins keep the editor's 500, neither cut to the largest int nor set to zero.
    EXPECT_EQ(Resources::Load<IntVariable>("Variables/StartCoins")->Value(), 500);
    EXPECT_TRUE(Logged("outside the 32-bit range"));
}

// The remote bands carry only a first price. The second price and the later increment have to come
// from the editor's bands, even though the level ranges no longer match.
TEST_F(RemoteTuningStepsTest, RemoteReviveBandsKeepTheEditorItemsAndLaterPrices) {
    Edit("revive_Config", [](json& d) {
        // Other ranges than the editor's 1-30 and 31-100, to show that a changed range does not
        // lose the later prices.
        d["Bands"] = json::array({json{{"LevelMin", "1"}, {"LevelMax", "50"}, {"Price", "800"}},
                                  json{{"LevelMin", "51"}, {"LevelMax", "500"}, {"Price", "1300"}}});
    });
    ASSERT_EQ(Apply(), H::STEPS);
    auto& list = Resources::Load<ReviveDataSO>("Economy/ReviveData")->reviveDataList;
    // Ends the test here if a band is missing, as the lines below read both entries.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].price, 800);
    EXPECT_EQ(list[0].secondRevivePrice, 1500);  // the editor band 1-30
    EXPECT_EQ(list[1].secondRevivePrice, 1900);  // the editor band 31-100
    EXPECT_EQ(list[1].thirdPlusReviveIncrement, 700);
}

TEST_F(RemoteTuningStepsTest, FreePrizes) {
    Edit("freePrizes_Rewards", [](json& d) {
        // The day is called "D1" and not "Day1", so it is found by its place. Five members make 5
        // / 2 = 2 pairs of name and amount, and the odd "Extra" is ignored.
        d["Days"][0] = json::parse(
            R"({"D1": [{"Reward1": "Rewind", "Amount1": "2", "Reward2": "Life", "Amount2": "90", "Extra": "x"}]})");
    });
    ASSERT_EQ(Apply(), H::STEPS);
    auto& days = Resources::Load<FreeRewardsDataSO>("Progression/FreeRewards")->listOfRewardsByDay;
    // The remote list replaces the editor's seven days; it is not merged with them.
    ASSERT_EQ(days.size(), 1u);
    ASSERT_EQ(days[0].rewards.size(), 2u);  // five members: two prizes
    // The same asset object, not just an equal one: "Rewind" is another name for the freeze-time
    // power-up.
    EXPECT_EQ(days[0].rewards[0].item, Resources::Load<PowerUpData>("Economy/PowerUps/FreezeTime"));
    // An amount of life counts as minutes: 90 is 1 hour and 30 minutes.
    EXPECT_EQ(days[0].rewards[1].amountDescription, "1h 30m");
}

TEST_F(RemoteTuningStepsTest, AnUnknownRewardNameStopsWithTheOldPrizes) {
    // The fault is in the second day, after a first one that can be read, so a list filled day by
    // day would show here.
    Edit("freePrizes_Rewards", [](json& d) { d["Days"][0]["Day2"][0]["Reward1"] = "Gems"; });
    EXPECT_EQ(Apply(), 10);
    EXPECT_TRUE(Logged("'Gems' names no reward"));
    // All seven editor days are still there, so the new list is not stored until each of its names
    // is known.
    EXPECT_EQ(Resources::Load<FreeRewardsDataSO>("Progression/FreeRewards")->listOfRewardsByDay.size(), 7u);
}

TEST_F(RemoteTuningStepsTest, Areas) {
    // One empty object in place of the translations is valid and gives an area without any; it is
    // not a fault.
    Edit("Areas_Data", [](json& d) { d["Areas"][0]["Area2"][0]["Localization"] = json::array({json::object()}); });
    ASSERT_EQ(Apply(), H::STEPS);
    auto& areas = Resources::Load<Areas>("Progression/Areas")->areasData;
    ASSERT_EQ(areas.size(), 4u);
    EXPECT_TRUE(areas[1].localizationData.empty());
    // The first area was not touched, so its translations must come through in the document's
    // order.
    EXPECT_EQ(areas[0].localizationData[1], (LocalizationDataSO{"de", "Sonnige Wiese"}));

    // A fault inside the list leaves the whole list as it was.
    TearDown();
    SetUp();
    // The new name in Area1 is good and comes before the bad id in Area3. It must not be kept, or
    // the list would be half remote and half editor.
    Edit("Areas_Data", [](json& d) {
        d["Areas"][0]["Area1"][0]["Name"] = "Valley";
        d["Areas"][0]["Area3"][0]["id"] = "three";
    });
    EXPECT_EQ(Apply(), 11);
    auto& kept = Resources::Load<Areas>("Progression/Areas")->areasData;
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[0].areaName, "Meadow");
}

// The helper now has one pack fewer than the document has rewards, so the coin pack step stops
// with 16 completed. The fire rate step after it does not run, and its modulus is still 2.
TEST_F(RemoteTuningStepsTest, CoinPacks) {
    helper->shopIAPs.pop_back();
    EXPECT_EQ(Apply(), 16);
    EXPECT_EQ(SpecialOfferManager::outOfCoinsModulus, 2);
}

TEST_F(RemoteTuningStepsTest, RemoteLevelRowsComeFromQuotedTexts) {
    // Quoted and bare numbers are mixed on purpose, even within one attack ("10" beside 20), as
    // the rows accept both.
    texts["remote_Levels_Data"] = R"({"levels":[{"levelNumber":"4","speed":0.65,"canOverrideSpawnOrder":true,
        "spawnOrder":"1 2 3","attacks":[{"listBalls":"","ballFrom":"10","ballTo":20,"delay":"1.5"}]}]})";
    ASSERT_EQ(Apply(), H::STEPS);
    ASSERT_TRUE(H::remoteLevelsData);
    // Looked up by level number, not by position: level 4 is the first row here.
    const Level* l = H::remoteLevelsData->GetLevel(4);
    ASSERT_NE(l, nullptr);
    EXPECT_FLOAT_EQ(*l->speed, 0.65f);
    EXPECT_EQ(l->canOverrideSpawnOrder, std::optional<bool>(true));
    EXPECT_EQ(l->spawnOrder, std::optional<std::string>("1 2 3"));
    // A member left out of the row stays empty and gets no default, so it can be told apart from
    // one that was sent.
    EXPECT_FALSE(l->maxItems.has_value());
    ASSERT_TRUE(l->attacks);
    EXPECT_EQ((*l->attacks)[0].ballTo, 20);
    EXPECT_FLOAT_EQ((*l->attacks)[0].delay, 1.5f);

    TearDown();
    SetUp();
    texts["remote_Levels_Data"] = R"({"levels":[{"levelNumber":"4","speed":"fast"}]})";
    EXPECT_EQ(Apply(), 15);
    // A bad row leaves the rows absent, not present with the part that could be read.
    EXPECT_FALSE(H::remoteLevelsData);
}

// The names are matched exactly, case included: "bomb" finds nothing. Two assets answer to two
// names each, FreezeTime and Rewind for one, Dracaris and PaintBrush for the other, and "_U" picks
// the unlimited form of a booster.
TEST_F(RemoteTuningStepsTest, RewardNameTable) {
    // Built from the helper's own references without running Apply, because a complete run lets
    // some of those go.
    const std::pair<const char*, Rewardable*> table[] = {
        {"Coins", helper->coins},
        {"Bomb", helper->bomb},
        {"ColorBomb", helper->colorBomb},
        {"FreezeTime", helper->freezeTime},
        {"Rewind", helper->freezeTime},
        {"Fireball", helper->fireball},
        {"Dracaris", helper->dracaris},
        {"PaintBrush", helper->dracaris},
        {"Life", helper->life},
        {"PreciseShot", helper->boosterPreciseShot},
        {"Protector", helper->boosterProtector},
        {"Spinner", helper->boosterSpinner},
        {"PreciseShot_U", helper->boosterUnlimitedPreciseShot},
        {"Protector_U", helper->boosterUnlimitedProtector},
        {"Spinner_U", helper->boosterUnlimitedSpinner},
        {"bomb", nullptr},
        {"Chest", nullptr},
        {"", nullptr},
    };
    for (auto& [name, asset] : table) EXPECT_EQ(helper->GetRewardable(name), asset) << name;
    // The table alone would also pass if the helper's reference and the result were both null;
    // this rules that out for the shared asset.
    EXPECT_NE(helper->GetRewardable("Rewind"), nullptr);
    EXPECT_TRUE(Logged("no rewardable named 'Chest'"));
}

}  // namespace
