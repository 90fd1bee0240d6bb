/*
 * Checks the win streak's rules and its storage. The config holds the current index in memory,
 * from -1 for never unlocked up to 3, and the index reaches PlayerPrefs when SaveIndex is called.
 * Status is worked out from the unlocked level and the saved index, and the index picks the crate
 * with its powers and picture. The last test reads a malformed asset through the data reader.
 */
#include "progression/WinStreakConfigSO.h"

#include <gtest/gtest.h>

#include "engine/DataAssetReader.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefsDatabase.h"
#include "engine/Resources.h"
#include "level/LevelController.h"
#include "progression/WinStreakPowerSO.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::PlayerPrefs;
using S = WinStreakConfigSO;

class WinStreakConfigSOTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The store is closed around each test so that no open database is carried from one test
        // into another.
        engine::PrefsDatabase::Close();
        config = S::Get();
    }
    void TearDown() override {
        engine::PrefsDatabase::Close();
        TestWorld::TearDown();
    }
    // An index of -1 is expressed by the key being absent, not by a stored -1.
    static void Saved(int index) {
        if (index == -1)
            PlayerPrefs::DeleteKey(S::INDEX_PREFS_NAME);
        else
            PlayerPrefs::SetInt(S::INDEX_PREFS_NAME, index);
    }
    S* config = nullptr;
};

TEST_F(WinStreakConfigSOTest, StatusByUnlockedLevelAndSavedIndex) {
    ASSERT_EQ(config->MinUnlockedLevel(), 30);
    // Below level 30 the streak is locked whatever is saved. At exactly 30 it is unlocking, even
    // with a saved 3. Above 30 the saved index decides: none means still unlocking, 0 or more
    // means unlocked. The streak is active in both states other than locked.
    struct Case {
        int unlocked, saved, status;
        bool active;
    } cases[] = {
        {1, -1, S::LOCKED, false},     {29, -1, S::LOCKED, false},    {29, 2, S::LOCKED, false},
        {30, -1, S::UNLOCKING, true},  {30, 0, S::UNLOCKING, true},   {30, 3, S::UNLOCKING, true},
        {31, -1, S::UNLOCKING, true},  {31, 0, S::UNLOCKED, true},    {120, 2, S::UNLOCKED, true},
    };
    for (const Case& c : cases) {
        LevelController::SetUnlockLevel(c.unlocked);
        Saved(c.saved);
        EXPECT_EQ(config->GetWinStreakStatus(), c.status) << "unlocked " << c.unlocked << ", saved " << c.saved;
        EXPECT_EQ(config->WinStreakActive(), c.active) << "unlocked " << c.unlocked;
    }
}

TEST_F(WinStreakConfigSOTest, TheIndexStaysWithinZeroToThree) {
    config->LoadIndex();
    EXPECT_EQ(config->winStreakIndex, -1) << "never unlocked";
    std::vector<int> seen;
    // Five raises from -1 pass through 0, so the first one unlocks without filling a crate, and
    // the fifth stays at 3.
    for (int i = 0; i < 5; ++i) {
        config->IncreaseIndex();
        seen.push_back(config->winStreakIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 3}));
    // Forced values are clamped: -4 becomes 0, not the -1 of a locked streak, and 7 becomes 3.
    for (auto [set, expected] : {std::pair{-4, 0}, {2, 2}, {7, 3}}) {
        config->ForceSetIndex(set);
        EXPECT_EQ(config->winStreakIndex, expected) << "forced " << set;
    }
    config->ResetIndex();
    EXPECT_EQ(config->winStreakIndex, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(S::INDEX_PREFS_NAME)) << "only SaveIndex writes the store";
}

TEST_F(WinStreakConfigSOTest, ASavedIndexSurvivesTheProcessEndingAtOnce) {
    config->ForceSetIndex(2);
    config->SaveIndex();
    engine::PrefsDatabase::Close();  // killed: nothing else saves the store
    EXPECT_EQ(S::GetWinStreakIndex(), 2);
    EXPECT_EQ(S::WinStreakIndexBeforeLevelFailed, 2);
    // A saved 0 must read back as 0 and not as the -1 of a missing key, since the two mean
    // different states.
    config->ResetIndex();
    config->SaveIndex();
    engine::PrefsDatabase::Close();
    config->LoadIndex();
    EXPECT_EQ(config->winStreakIndex, 0);
}

// Crates are cumulative: crate 2 holds Rocket and Helicopter, and crate 3 adds TNT. Crate 0 is a
// valid request with an empty answer.
TEST_F(WinStreakConfigSOTest, CrateKDropsKPowersAndShowsItsPicture) {
    const char* names[] = {"Rocket", "Helicopter", "TNT"};
    for (int crate = 1; crate <= 3; ++crate) {
        const auto& powers = config->PowersOfCrate(crate);
        ASSERT_EQ(static_cast<int>(powers.size()), crate);
        for (int i = 0; i < crate; ++i) {
            EXPECT_EQ(powers[i]->GetName(), names[i]);
            EXPECT_EQ(powers[i]->TemplatePath(), std::string("Game/WinStreak/") + names[i]);
            EXPECT_FALSE(powers[i]->GetThumb(nullptr).empty());
            EXPECT_TRUE(powers[i]->GetThumbGray().empty());
        }
    }
    EXPECT_TRUE(config->PowersOfCrate(0).empty());
    // Both -1 and 0 have no crate to show and give an empty path.
    for (auto [index, picture] : {std::pair{-1, ""}, {0, ""}, {1, "WinStreak/Crate1"}, {3, "WinStreak/Crate3"}}) {
        config->winStreakIndex = index;
        EXPECT_EQ(config->GetCrateRefSprite(), picture) << "index " << index;
    }
}

TEST_F(WinStreakConfigSOTest, ACrateListOfTheWrongLengthIsRefused) {
    // Tier 1 has its one power and passes. Tier 2 has two entries, but the null does not count as
    // a power; tier 3 is empty. The reader gathers both errors instead of stopping at the first.
    const auto json = nlohmann::json::parse(R"({"minUnlockedLevel": 12,
        "winStreakPowerList_Tier1": ["Progression/WinStreak/Rocket"],
        "winStreakPowerList_Tier2": ["Progression/WinStreak/Rocket", null],
        "winStreakPowerList_Tier3": []})");
    engine::DataAssetReader reader(json, "BadStreak.json");
    S bad;
    bad.Read(reader);
    ASSERT_FALSE(reader.ok()) << "the loader then keeps the editor defaults";
    EXPECT_EQ(reader.errors(), (std::vector<std::string>{"BadStreak.json: winStreakPowerList_Tier2 must hold 2 powers",
                                                         "BadStreak.json: winStreakPowerList_Tier3 must hold 3 powers"}));
}

}  // namespace
