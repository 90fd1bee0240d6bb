/*
 * Exercises a block of counters and texts that is saved as one JSON text under a single prefs key.
 * Constructing AppStateData reads that text and SaveData writes it, so the tests plant or inspect
 * the text between the two. Input that is missing, mistyped or broken is expected to leave members
 * at their defaults and not to fail.
 */
#include "data/AppStateData.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/PlayerPrefs.h"
#include "engine/PrefsDatabase.h"
#include "tests/support/TestWorld.h"

using engine::PlayerPrefs;

namespace {

class AppStateDataTest : public TestWorld {};

TEST_F(AppStateDataTest, NoSavedTextStartsAtZeroAndOneStartCountsOne) {
    {
        AppStateData data;
        EXPECT_EQ(data.appStartNumber, 0);
        EXPECT_EQ(data.spinnerUsingStatus, 0);
        EXPECT_EQ(data.versionName, "");
        data.appStartNumber++;
        data.SaveData();
    }
    engine::PlayerPrefs::Save();
    // Closing the database after the save makes the next object depend on what was stored, not on
    // the one that has gone out of scope.
    engine::PrefsDatabase::Close();
    EXPECT_EQ(AppStateData().appStartNumber, 1);
}

TEST_F(AppStateDataTest, TextHasEveryMemberByNameInOrder) {
    AppStateData data;
    data.outOfLives = 2;
    data.versionName = "1.0";
    data.preciseShotUsingStatus = 2;
    data.SaveData();
    std::string text = PlayerPrefs::GetString(AppStateData::PLAYER_PREFS_NAME);
    // rfind with position 0 can only match at the start, so this tests a prefix: member order is
    // part of the format.
    EXPECT_EQ(text.rfind(R"({"appStartNumber":0,"outOfCoinsNumber":0,"lifeLostNumber":0,"outOfLives":2,)"
                         R"("versionName":"1.0","consecutiveWinNumber":0,)",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find(R"("preciseShotUsingStatus":2,"protectorUsingStatus":0,"spinnerUsingStatus":0})"),
              std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(text).size(), 49u);
}

TEST_F(AppStateDataTest, AVersionTextThatIsNotUtf8IsSavedWithItsBadBytesReplaced) {
    AppStateData data;
    // The byte 0xFF cannot occur in UTF-8. It must come back as U+FFFD, the bytes EF BF BD,
    // without costing the other members their save.
    data.versionName = "1.0\xff";
    data.appStartNumber = 3;
    data.SaveData();
    auto saved = nlohmann::json::parse(PlayerPrefs::GetString(AppStateData::PLAYER_PREFS_NAME));
    EXPECT_EQ(saved["versionName"], "1.0\xEF\xBF\xBD");
    EXPECT_EQ(saved["appStartNumber"], 3);
}

TEST_F(AppStateDataTest, ReadingAcceptsAnyOrderMissingMembersAndBadValues) {
    PlayerPrefs::SetString(AppStateData::PLAYER_PREFS_NAME,
                           R"({"lifeLostNumber":1,"appStartNumber":"x","numberOfBombUse":99999999999,)"
                           R"("buyBoosterSpinner":4,"unknown":5})");
    AppStateData data;
    EXPECT_EQ(data.lifeLostNumber, 1);
    EXPECT_EQ(data.buyBoosterSpinner, 4);
    EXPECT_EQ(data.appStartNumber, 0);
    EXPECT_EQ(data.numberOfBombUse, 0);
    EXPECT_TRUE(Logged("'appStartNumber' is not a number"));

    // These are a cut-off object, valid JSON of the wrong kind and text that is no JSON; each
    // gives a fresh default object.
    for (const char* broken : {"{", "[1,2]", "garbage"}) {
        PlayerPrefs::SetString(AppStateData::PLAYER_PREFS_NAME, broken);
        EXPECT_EQ(AppStateData().lifeLostNumber, 0) << broken;
    }
    EXPECT_TRUE(Logged("cannot be read"));
}

}  // namespace
