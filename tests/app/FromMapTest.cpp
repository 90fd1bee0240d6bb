// The automatic player from the map: every return to the map leaves it as a
// player finds it, a screen with no way on is reported, an empty lives count is
// waited out on the run's own clock, and a seed repeats byte for byte.
#include "app/FromMapRun.h"

#include <algorithm>
#include <sstream>

#include <nlohmann/json.hpp>

#include "economy/LifeSO.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "scenes/MapScene.h"
#include "screens/SceneInput.h"
#include "tests/support/AutoPlayFixtures.h"
#include "tests/support/TutorialFixtures.h"

namespace {

class FromMapTest : public AutoPlayWorld {
protected:
    static app::FromMapOptions Options(int from, int to, uint64_t seed) {
        app::FromMapOptions o;
        o.from = from;
        o.to = to;
        o.play.seed = seed;
        o.play.progressEvery = 0;
        // Revives would spend coins: the coins then change by the level's pay alone.
        o.play.revive = app::AutoPlayer::RevivePolicy::Never;
        return o;
    }
};

// Keeps the scene's input switched off, as a screen that forgot to give it back would.
class InputKeptOff : public engine::Behaviour {
public:
    void Update() override { SceneInput::SetEnabled(false); }
};

class Host : public engine::Behaviour {};

}  // namespace

TEST(FromMapProgram, EveryReturnToTheMapLeavesItAsAPlayerFindsIt) {
    // Each seed a run of its own, from a fresh save; revives would spend coins, so the
    // coins change by the levels' pay alone.
    std::vector<std::string> runs{"--seed 3 --claim claim --after-loss retry",
                                  "--seed 4 --claim miss-out --after-loss map"};
    if (!SANITIZED) runs.push_back("--seed 5 --claim claim --after-loss map");
    // The sanitizer build runs several times slower: a shorter range there.
    const int last = SANITIZED ? 12 : 40;
    for (const std::string& run : runs) {
        SCOPED_TRACE(run);
        std::vector<nlohmann::json> levels;
        std::string summary;
        std::istringstream out(RunProgram("--headless --autoplay --from-map --revive never --levels 1-" +
                                          std::to_string(last) + " " + run));
        for (std::string line; std::getline(out, line);) {
            if (line.rfind("{\"level\":", 0) == 0) levels.push_back(nlohmann::json::parse(line));
            if (line.rfind("summary: ", 0) == 0) summary = line;
            EXPECT_EQ(line.find("\"stuck\""), std::string::npos) << line;
        }
        EXPECT_NE(summary.find(", stuck 0, "), std::string::npos) << summary;
        ASSERT_FALSE(levels.empty());
        // Each level of the range is played, in order, and the run stops after the last.
        int expected = 1;
        int streak = -1;  // absent until the streak unlocks
        for (const auto& line : levels) {
            const int level = line["level"].get<int>();
            ASSERT_TRUE(level == expected || level == expected + 1) << line.dump();
            expected = line["result"] == "win" || line.contains("moved_past") ? level + 1 : level;
            const std::string what = "level " + std::to_string(level) + " attempt " + line["attempt"].dump();
            // One life per lost level while there is one to take, none for a win; the lose
            // screen takes none before the shop's tutorial is done.
            const bool win = line["result"] == "win";
            const int livesBefore = line["before"]["lives"].get<int>() + line["lives_refilled"].get<int>();
            const int lost = line["lives_lost"].get<int>();
            if (win || livesBefore == 0) {
                EXPECT_EQ(lost, 0) << what;
            } else if (line["menus"].dump().find(MainController::LOSE_SCREEN) != std::string::npos) {
                EXPECT_LE(lost, 1) << what;
            } else {
                EXPECT_EQ(lost, 1) << what;
            }
            // The coins change by what the end screen paid, and a loss pays nothing.
            EXPECT_EQ(line["after"]["coins"].get<int>(),
                      line["before"]["coins"].get<int>() + line["coins_paid"].get<int>())
                << what;
            if (!win) {
                EXPECT_EQ(line["coins_paid"].get<int>(), 0) << what;
            }
            // The streak: absent until it unlocks at 0, then a win fills one more crate of three.
            const int streakNow = line["streak_index"].get<int>();
            if (streak < 0) {
                EXPECT_LE(streakNow, 0) << what;
            } else if (win) {
                EXPECT_EQ(streakNow, std::min(streak + 1, 3)) << what;
            }
            streak = streakNow;
            if (line["map"].is_null()) continue;
            const auto& map = line["map"];
            EXPECT_EQ(map["time_scale"].get<double>(), 1.0) << what;
            EXPECT_TRUE(map["input"].get<bool>()) << what;
            EXPECT_EQ(map["back_stack"], nlohmann::json::array({"MapMenu"})) << what;
            // The map shows what the level saved: nothing paid twice, nothing lost.
            EXPECT_EQ(map["coins"], line["after"]["coins"]) << what;
            // A refill counted down may land on the way to the map.
            EXPECT_GE(map["lives"].get<int>(), line["after"]["lives"].get<int>()) << what;
            EXPECT_LE(map["lives"].get<int>(), line["after"]["lives"].get<int>() + 1) << what;
        }
        EXPECT_EQ(expected, last + 1) << "the range played to its end";
    }
}

TEST_F(FromMapTest, AMapWithNoWayOnIsReportedStuckWithItsMenusInputAndTimeScale) {
    CompleteEveryTutorialPhase();  // a returning player starts on the map
    engine::ScopedConnection keepOff = world().sceneLoaded.Connect([](engine::Scene scene) {
        if (scene.name == scenes::MAP_SCENE) engine::GameObject::Create("InputKeptOff")->AddComponent<InputKeptOff>();
    });
    app::FromMapOptions o = Options(2, 2, 1);
    o.stuckSeconds = 5;
    const app::FromMapResult r = app::PlayFromMap(o);
    ASSERT_TRUE(r.stuck);
    const auto report = nlohmann::json::parse(r.lines.at(r.lines.size() - 2));
    EXPECT_EQ(report["stuck"], "no way on");
    EXPECT_EQ(report["scene"], scenes::MAP_SCENE);
    EXPECT_EQ(report["level"], 2);
    EXPECT_FALSE(report["input"].get<bool>());
    EXPECT_EQ(report["time_scale"].get<double>(), 1.0);
    EXPECT_NE(std::find(report["open_menus"].begin(), report["open_menus"].end(), "MapMenu"),
              report["open_menus"].end())
        << report.dump();
    EXPECT_NE(r.summary.find("stuck 1"), std::string::npos) << r.summary;
}

TEST_F(FromMapTest, WithoutALifeTheRunWaitsForTheRefillOnItsOwnClock) {
    CompleteEveryTutorialPhase();
    // Every life spent, the refill counting down, as a scene leaves them.
    LifeSO* lives = LifeSO::Get();
    lives->Init(engine::GameObject::Create("LivesHost")->AddComponent<Host>());
    for (int i = lives->CurrentMaxLives(); i > 0; --i)
        lives->RemoveLife();
    ASSERT_EQ(lives->CurrentLives(), 0);
    lives->UnsubscribeAndStopTimer();
    const app::FromMapResult r = app::PlayFromMap(Options(1, 1, 2));
    ASSERT_FALSE(r.stuck) << r.lines.back();
    ASSERT_FALSE(r.levels.empty());
    const auto& first = r.levels.front();
    const int refill = LifeSO::Get()->config.lifeRefillDuration;
    const int waited = first["waited_for_lives_seconds"].get<int>();
    EXPECT_GT(waited, 0);
    EXPECT_LE(waited, refill + 5);
    EXPECT_EQ(first["before"]["lives"], 1);
}

TEST(FromMapProgram, ARunFromTheMapRepeatsByteForByteForASeed) {
    const std::string args = "--headless --autoplay --from-map --levels 1-3 --seed 9";
    const std::string first = RunProgram(args);
    EXPECT_EQ(first, RunProgram(args));
    EXPECT_NE(first.find("summary: from the map, levels 1-3, played "), std::string::npos) << first;
    EXPECT_NE(first.find(", stuck 0, "), std::string::npos) << first;
    EXPECT_NE(first.find("\"coins_paid\":"), std::string::npos) << first;
    EXPECT_NE(first.find("\"streak_index\":"), std::string::npos) << first;
    EXPECT_NE(first.find("\"multiplier\":"), std::string::npos) << first;
}
