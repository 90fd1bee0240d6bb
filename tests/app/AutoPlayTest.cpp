// The automatic player over the committed levels: every level ends, what a level
// changed is put back, and a seed gives the same output every time.
#include "app/AutoPlayRun.h"

#include <nlohmann/json.hpp>

#include "level/MainController.h"
#include "level/MissionsHandler.h"
#include "scenes/Scenes.h"
#include "tests/support/AutoPlayFixtures.h"

namespace {
using AutoPlayTest = AutoPlayWorld;
}  // namespace

TEST_F(AutoPlayTest, EveryLevelEndsAndLeavesPlayAsItFoundIt) {
    // The sanitizer build runs several times slower: one seed there.
    const std::vector<uint64_t> seeds =
        SANITIZED ? std::vector<uint64_t>{11} : std::vector<uint64_t>{11, 22, 33};
    int wins = 0, played = 0;
    // With power balls and the dragon bar in play: each shows up and acts somewhere.
    int powerBalls = 0, powersFired = 0, dragonFires = 0, compliments = 0;
    for (uint64_t seed : seeds) {
        app::AutoPlayOptions options;
        options.seed = seed;
        options.progressEvery = 0;
        for (int level = 1; level <= 30; ++level) {
            app::LevelResult r = app::PlayLevel(level, options, nullptr);
            const std::string what = "level " + std::to_string(level) + " seed " + std::to_string(seed);
            EXPECT_NE(r.result, "stalled") << what;
            EXPECT_TRUE(r.timeScaleOne) << what;
            EXPECT_TRUE(r.stackNormal) << what;
            EXPECT_TRUE(r.backKeyFree) << what;
            // Each level ends on its own menu, through the real menus.
            ASSERT_FALSE(r.menus.empty()) << what;
            EXPECT_EQ(r.menus.back(), r.result == "win" ? MainController::WIN_SCREEN : MissionsHandler::LEVEL_FAILED_POPUP)
                << what;
            EXPECT_EQ(r.completions, 1) << what;
            EXPECT_TRUE(r.goalRestored) << what;
            wins += r.result == "win";
            ++played;
            const auto line = nlohmann::json::parse(r.json);
            powerBalls += line["power_balls"].get<int>();
            powersFired += line["powers_fired"].get<int>();
            dragonFires += line["dragon_fires"].get<int>();
            compliments += line["compliments"].get<int>();
        }
    }
    EXPECT_GT(powerBalls, 0);
    EXPECT_GT(powersFired, 0);
    EXPECT_GT(dragonFires, 0);
    EXPECT_GT(compliments, 0);
    // The player judges the levels, so it must play them well.
    EXPECT_GE(wins * 10, played * 6) << wins << " wins of " << played;
}

TEST_F(AutoPlayTest, ALevelLineCarriesTheLevelsStory) {
    app::AutoPlayOptions options;
    options.seed = 5;
    options.progressEvery = 0;
    auto j = nlohmann::json::parse(app::PlayLevel(7, options, nullptr).json);
    for (const char* key : {"level", "seed", "result", "game_seconds", "shots", "matches", "goal",
                            "shots_left", "difficulty_before", "difficulty_after", "events", "menus"})
        EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_EQ(j["goal"][0]["type"], "COLLECT_PURPLE");
    std::vector<std::string> names;
    for (const auto& e : j["events"])
        names.push_back(e["name"]);
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names.front(), "User_Inventory");
    EXPECT_EQ(names[1], "Level_Started");
    EXPECT_EQ(names.back(), "Level_Finished");
}

TEST_F(AutoPlayTest, ALevelThatDoesNotEndInTimeIsStalled) {
    app::AutoPlayOptions options;
    options.cutoffSeconds = 5;
    options.progressEvery = 1;
    std::vector<std::string> progress;
    app::LevelResult r = app::PlayLevel(6, options, &progress);  // survive 45 s
    EXPECT_EQ(r.result, "stalled");
    EXPECT_GE(progress.size(), 4u);
    EXPECT_TRUE(r.timeScaleOne);
    EXPECT_TRUE(r.goalRestored);
}

TEST(AutoPlayProgram, ARangeEndsWithASummaryAndRepeatsByteForByte) {
    const std::string args = "--autoplay --levels 1-3 --seed 9";
    const std::string first = RunProgram(args);
    EXPECT_EQ(first, RunProgram(args));
    ASSERT_FALSE(first.empty());
    const size_t last = first.rfind("summary: levels 3, wins ");
    EXPECT_NE(last, std::string::npos) << first;
    int lines = 0;
    for (size_t at = first.find("{\"level\":"); at != std::string::npos;
         at = first.find("{\"level\":", at + 1))
        ++lines;
    EXPECT_EQ(lines, 3);
    EXPECT_NE(RunProgram("--autoplay --levels 1-3 --seed 10"), first) << "another seed, another game";
}
