/*
 * Exercises the parser that turns level JSON into an Attacks object, or into an empty result with
 * one logged error naming the file and the member. Most tests pass text straight to FromJson; one
 * writes files and goes through Load. Doc() wraps a few members in an otherwise valid level, so a
 * refusal comes from the member under test, and ExpectRefused checks result, error count and
 * wording together. Faulty ball tokens and unknown members are milder: they are logged, yet the
 * level loads.
 */
#include "data/Attacks.h"

#include <fmt/format.h>

#include <fstream>

#include "data/LevelLimits.h"
#include "engine/Application.h"
#include "tests/support/TestWorld.h"

namespace {

class AttacksTest : public TestWorld {
protected:
    // Errors logged during the test.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (auto& r : logs())
            if (r.level == engine::LogLevel::Error) out.push_back(r.message);
        return out;
    }
    // The text is refused with one error line naming the file and, after it, `where`.
    void ExpectRefused(const std::string& text, const std::string& where) {
        // The log grows over the whole test, so only the increase counts; a table of cases can
        // then call this again and again.
        const size_t before = Errors().size();
        EXPECT_FALSE(Attacks::FromJson(text, "Levels/Level_4"));
        auto errors = Errors();
        // The fatal form leaves this helper before errors.back() could be called on an empty list.
        ASSERT_EQ(errors.size(), before + 1);
        EXPECT_NE(errors.back().find("Level file Levels/Level_4: " + where), std::string::npos) << errors.back();
    }
};

constexpr const char* ONE_PATH = R"("paths": [[[0, 0], [1, 0], [2, 0]]])";
constexpr const char* ONE_WAVE = R"("attacks": [{"listBalls": "1 2"}])";

// A level with these members on one path; it has one wave unless the members give the waves.
std::string Doc(const std::string& members) {
    std::string doc = "{" + members + (members.empty() ? "" : ", ") + ONE_PATH;
    // The search includes the closing quote, so "attacks2ndPath" does not count as giving waves
    // and the default wave is still added. Doc("") yields just the path and that wave.
    if (members.find("\"attacks\"") == std::string::npos) doc += std::string(", ") + ONE_WAVE;
    return doc + "}";
}

}  // namespace

TEST_F(AttacksTest, MissingMembersTakeTheirDefaults) {
    // An empty member list leaves only the two things a level must give itself, paths and waves;
    // the values checked below are the parser's defaults.
    auto a = Attacks::FromJson(Doc(""), "Levels/Level_1");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->startingSpeed, 4);
    EXPECT_EQ(a->secondsToReachDefaultSpeed, 1);
    // -1 is the default here while the other manual speeds default to 0, so the two must not be
    // treated alike.
    EXPECT_EQ(a->manualEntranceSpeed, -1);
    EXPECT_EQ(a->manualNewWaveSpeed, 0);
    EXPECT_EQ(a->manualSameWaveSpeed, 0);
    EXPECT_EQ(a->manualSphereNumberForDistance, 0);
    EXPECT_FLOAT_EQ(a->speed, 0.5f);
    EXPECT_EQ(a->numPaths, 1);
    EXPECT_EQ(a->maxSameBalls, 4);
    EXPECT_EQ(a->sameBallCoef, 200);
    EXPECT_EQ(a->itemConfig.maxItems, 5);
    EXPECT_EQ(a->itemConfig.randomCoef, 30);
    EXPECT_EQ(a->itemConfig.minExplodeBalls, 4);
    EXPECT_EQ(a->itemConfig.gapTime, 11);
    EXPECT_TRUE(a->canOverrideSpawnOrder);
    EXPECT_TRUE(a->spawnOrder.empty());
    ASSERT_EQ(a->attacks.size(), 1u);  // a level's waves have no default
    EXPECT_EQ(a->attacks[0].listBalls, "1 2");
    EXPECT_EQ(a->attacks[0].ballFrom, 0);
    EXPECT_EQ(a->attacks[0].delay, 0);
    EXPECT_TRUE(a->attacks2ndPath.empty());
    EXPECT_FALSE(a->invertPaths);
    EXPECT_FALSE(a->secondPathNoInitialDelay);
    EXPECT_TRUE(a->cannonPositionVector.empty());
    EXPECT_EQ(a->score, 2000);
    EXPECT_EQ(a->dracarisType, DracarisType::NORMAL);
    EXPECT_EQ(a->pointsForSpawnPowerOnBalls, 0);
    EXPECT_EQ(a->bossPosition, engine::Vector3::zero());
    EXPECT_FALSE(a->ignoreDynamicDifficulty);
    ASSERT_EQ(a->paths.size(), 1u);
    EXPECT_EQ(a->paths[0], (std::vector<engine::Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(AttacksTest, ReadsEveryMember) {
    // Nearly all values differ from their defaults, so a member that was skipped would show. The
    // text also covers variants of form: points with two or three numbers, a dragon type in lower
    // case, and waves given either as a ball list or as a count range.
    auto a = Attacks::FromJson(R"({
        "startingSpeed": 5, "secondsToReachDefaultSpeed": 2, "manualEntranceSpeed": 3, "manualNewWaveSpeed": 6,
        "manualSameWaveSpeed": 7, "manualSphereNumberForDistance": 9, "speed": 0.7, "numPaths": 2,
        "maxSameBalls": 3, "sameBallCoef": 150,
        "itemConfig": {"maxItems": 2, "randomCoef": 12.5, "minExplodeBalls": 6, "gapTime": 4},
        "canOverrideSpawnOrder": false, "spawnOrder": "1 2 3",
        "attacks": [{"listBalls": "1 2 wr", "delay": 3}, {"ballFrom": 5, "ballTo": 8, "numHidden": 1, "numBlack": 2, "numIce": 1}],
        "attacks2ndPath": [{"listBalls": "3 3 k"}],
        "invertPaths": true, "secondPathNoInitialDelay": true,
        "cannonPositionVector": [[0, -4.3], [1, 2, 3]], "quad": "Game/Quad",
        "score": 3500, "mission": "Missions/Collect", "dracarisType": "fast",
        "pointsForSpawnPowerOnBalls": 40, "bossPosition": [0.5, 2, 0], "ignoreDynamicDifficulty": true,
        "paths": [[[0, 0, 0.3], [1, 0]], [[5, 5], [5, 6]]]
    })",
                               "Levels/Level_9");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->startingSpeed, 5);
    EXPECT_EQ(a->secondsToReachDefaultSpeed, 2);
    EXPECT_EQ(a->manualEntranceSpeed, 3);
    EXPECT_EQ(a->manualNewWaveSpeed, 6);
    EXPECT_EQ(a->manualSameWaveSpeed, 7);
    EXPECT_EQ(a->manualSphereNumberForDistance, 9);
    EXPECT_FLOAT_EQ(a->speed, 0.7f);
    EXPECT_EQ(a->numPaths, 2);
    EXPECT_EQ(a->maxSameBalls, 3);
    EXPECT_EQ(a->sameBallCoef, 150);
    EXPECT_EQ(a->itemConfig.maxItems, 2);
    EXPECT_EQ(a->itemConfig.randomCoef, 12.5f);
    EXPECT_EQ(a->itemConfig.minExplodeBalls, 6);
    EXPECT_EQ(a->itemConfig.gapTime, 4);
    EXPECT_FALSE(a->canOverrideSpawnOrder);
    EXPECT_EQ(a->spawnOrder, "1 2 3");
    ASSERT_EQ(a->attacks.size(), 2u);
    EXPECT_EQ(a->attacks[0].listBalls, "1 2 wr");
    EXPECT_EQ(a->attacks[0].delay, 3);
    EXPECT_EQ(a->attacks[1].ballFrom, 5);
    EXPECT_EQ(a->attacks[1].ballTo, 8);
    EXPECT_EQ(a->attacks[1].numHidden, 1);
    EXPECT_EQ(a->attacks[1].numBlack, 2);
    EXPECT_EQ(a->attacks[1].numIce, 1);
    ASSERT_EQ(a->attacks2ndPath.size(), 1u);
    EXPECT_EQ(a->attacks2ndPath[0].listBalls, "3 3 k");
    EXPECT_TRUE(a->invertPaths);
    EXPECT_TRUE(a->secondPathNoInitialDelay);
    // A point with two numbers gets z = 0.
    EXPECT_EQ(a->cannonPositionVector, (std::vector<engine::Vector3>{{0, -4.3f, 0}, {1, 2, 3}}));
    EXPECT_EQ(a->quad, "Game/Quad");
    EXPECT_EQ(a->score, 3500);
    EXPECT_EQ(a->mission, "Missions/Collect");
    EXPECT_EQ(a->dracarisType, DracarisType::FAST);
    EXPECT_EQ(a->pointsForSpawnPowerOnBalls, 40);
    EXPECT_EQ(a->bossPosition, (engine::Vector3{0.5f, 2, 0}));
    EXPECT_TRUE(a->ignoreDynamicDifficulty);
    ASSERT_EQ(a->paths.size(), 2u);
    EXPECT_EQ(a->paths[0], (std::vector<engine::Vector3>{{0, 0, 0.3f}, {1, 0, 0}}));
    EXPECT_EQ(a->paths[1], (std::vector<engine::Vector3>{{5, 5, 0}, {5, 6, 0}}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(AttacksTest, MalformedFilesAreRejectedWithTheFileAndTheMember) {
    struct Bad {
        std::string text;
        // Matched directly after the file name and its colon, so it must start with the member's
        // path; it may stop short of the full message.
        const char* where;  // in the one error line, after the file name
    };
    // Where a text has several faults, the expected line also fixes which check comes first. An
    // empty object has neither paths nor waves and is reported for its paths; two one-node paths
    // under numPaths 1 are reported for their number, not their length. Special balls are measured
    // against the smallest wave: 2 hidden + 1 black do not fit when ballFrom is 2, even though
    // ballTo is 5.
    const Bad cases[] = {
        {"", "document: not valid JSON"},
        {"{\"speed\": 1,", "document: not valid JSON"},
        {"[1, 2]", "document: expected an object"},
        {"{}", "paths: 0 paths given for numPaths 1"},
        {Doc(R"("speed": "fast")"), "speed: expected a number"},
        {Doc(R"("speed": 1e40)"), "speed: number out of range"},
        {Doc(R"("speed": 0)"), "speed: must be above 0"},
        {Doc(R"("secondsToReachDefaultSpeed": -1)"), "secondsToReachDefaultSpeed: must be above 0"},
        {Doc(R"("numPaths": 1.5)"), "numPaths: expected a whole number"},
        {Doc(R"("numPaths": 3)"), "numPaths: 3 paths"},
        {Doc(R"("numPaths": 2)"), "paths: 1 paths given for numPaths 2"},
        {Doc(R"("score": 1e12)"), "score: number out of range"},
        {Doc(R"("invertPaths": 1)"), "invertPaths: expected true or false"},
        {Doc(R"("spawnOrder": 12)"), "spawnOrder: expected a text"},
        {Doc(R"("itemConfig": [])"), "itemConfig: expected an object"},
        {Doc(R"("itemConfig": {"gapTime": "x"})"), "itemConfig.gapTime: expected a number"},
        {Doc(R"("attacks": {})"), "attacks: expected a list"},
        {Doc(R"("attacks": [{"listBalls": "1"}, 7])"), "attacks[1]: expected an object"},
        {Doc(R"("attacks2ndPath": [{"listBalls": 5}])"), "attacks2ndPath[0].listBalls: expected a text"},
        {Doc(R"("attacks": [{"ballFrom": 6, "ballTo": 4}])"), "attacks[0]: ballFrom 6 above ballTo 4"},
        {Doc(R"("attacks": [{"ballFrom": 5, "ballTo": 5, "numIce": -1}])"),
         "attacks[0]: negative ball count"},
        {Doc(R"("attacks": [{"ballFrom": 2, "ballTo": 5, "numHidden": 2, "numBlack": 1}])"),
         "attacks[0]: 3 hidden, black and iced balls do not fit in 2 balls"},
        {Doc(R"("dracarisType": "SUPER")"), "dracarisType: unknown dragon type \"SUPER\""},
        {Doc(R"("dracarisType": 9)"), "dracarisType: unknown dragon type 9"},
        {Doc(R"("bossPosition": [1, 2, 3, 4])"), "bossPosition: expected a point"},
        {Doc(R"("cannonPositionVector": [[0, "y"]])"), "cannonPositionVector[0][1]: expected a number"},
        {Doc(R"("startingSpeed": 0)"), "startingSpeed: must be above 0"},
        {Doc(R"("startingSpeed": -2)"), "startingSpeed: must be above 0"},
        {R"({"paths": [[]]})", "paths[0]: path has no nodes"},
        {R"({"numPaths": 2, "paths": [[[0, 0], [1, 0]], []]})", "paths[1]: path has no nodes"},
        {R"({"paths": [[[0, 0]]], "attacks": [{"listBalls": "1"}]})", "paths[0]: path has one node"},
        {R"({"paths": [[[0, 0]], [[1, 1]]]})", "paths: 2 paths given for numPaths 1"},
        {Doc(R"("attacks": [])"), "attacks: no waves"},
        {R"({"paths": [[[0, 0], [1, 0]]]})", "attacks: no waves"},
        // The second path's own waves do not make up for the first path's.
        {R"({"numPaths": 2, "paths": [[[0, 0], [1, 0]], [[0, 1], [1, 1]]], "attacks": [],
             "attacks2ndPath": [{"listBalls": "1"}]})",
         "attacks: no waves"},
        {R"({"paths": [[0, 0]]})", "paths[0][0]: expected a point"},
        {R"({"paths": {"a": 1}})", "paths: expected a list"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectRefused(c.text, c.where);
    }
}

// What a level asks for is bounded: huge waves, wrapping counts, huge paths and
// coordinates, paths of no length. Each is refused with the file and the member.
TEST_F(AttacksTest, LevelsAskingBeyondTheCeilingsAreRefused) {
    // Builds a straight path of n nodes. With 10001 nodes at a step of 0.01 it ends near x = 100,
    // inside the coordinate limit, so only the node count can cause the refusal.
    auto points = [](int n, float step) {
        std::string out = "[";
        for (int i = 0; i < n; ++i)
            out += fmt::format("{}[{}, 0]", i ? ", " : "", i * step);
        return out + "]";
    };
    // Repeats one wave n times, to pass the limits on a level's total that no single wave breaks.
    auto waves = [](int n, const std::string& wave) {
        std::string out = "[";
        for (int i = 0; i < n; ++i)
            out += (i ? ", " : "") + wave;
        return out + "]";
    };
    std::string tokens;
    // The loop includes the limit itself, giving 5001 tokens, the smallest list that must be
    // refused.
    for (int i = 0; i <= LevelLimits::MAX_BALLS_PER_WAVE; ++i)
        tokens += "1 ";
    struct Bad {
        std::string text;
        std::string where;
    };
    // Totals use the upper count of each wave: 5 waves of up to 4500 make 22500, though each wave
    // alone is within 5000. With two paths and no waves for the second, 3 * 4000 = 12000 counts
    // twice and gives 24000. The special counts need a sum wider than int, as 3 * 2147483647 =
    // 6442450941. Nodes need not coincide for a path to lack length: steps of about 0.001 are
    // refused too. The oversized text matches only the first digits of its byte count, since the
    // exact figure depends on what Doc() adds.
    const Bad cases[] = {
        {Doc(R"("attacks": [{"ballFrom": 100000000, "ballTo": 100000000}])"),
         "attacks[0].ballTo: 100000000 balls (a wave holds at most 5000)"},
        {Doc(R"("attacks": [{"ballFrom": 5, "ballTo": 2147483647}])"), "attacks[0].ballTo: 2147483647 balls"},
        // The three counts sum past the range of an int: no wrap lets them through.
        {Doc(R"("attacks": [{"ballFrom": 5, "ballTo": 5, "numHidden": 2147483647, "numBlack": 2147483647,
                             "numIce": 2147483647}])"),
         "attacks[0]: 6442450941 hidden, black and iced balls do not fit in 5 balls"},
        {Doc(R"("attacks": [{"listBalls": ")" + tokens + R"("}])"), "attacks[0].listBalls: 5001 balls"},
        {Doc(R"("attacks": )" + waves(5, R"({"ballFrom": 4000, "ballTo": 4500})")),
         "attacks: 22500 balls in all waves (a level holds at most 20000)"},
        // The second path plays the first path's waves when it has none.
        {R"({"numPaths": 2, "paths": [[[0, 0], [1, 0]], [[0, 1], [1, 1]]], "attacks": )" +
             waves(3, R"({"ballFrom": 4000, "ballTo": 4000})") + "}",
         "attacks: 24000 balls in all waves"},
        {Doc(R"("attacks": )" + waves(LevelLimits::MAX_WAVES + 1, R"({"listBalls": "1"})")),
         "attacks: 1001 waves (a path has at most 1000)"},
        {R"({"attacks": [{"listBalls": "1"}], "paths": [)" + points(LevelLimits::MAX_PATH_NODES + 1, 0.01f) +
             "]}",
         "paths[0]: 10001 nodes (a path has at most 10000)"},
        {R"({"attacks": [{"listBalls": "1"}], "paths": [[[0, 0], [1e20, 0]]]})",
         "paths[0][1][0]: coordinate"},
        {R"({"attacks": [{"listBalls": "1"}], "paths": [[[0, 0], [1, -3000, 0]]]})",
         "paths[0][1][1]: coordinate"},
        {Doc(R"("cannonPositionVector": [[0, 0, 1e30]])"), "cannonPositionVector[0][2]: coordinate"},
        {Doc(R"("bossPosition": [-5000, 0])"), "bossPosition[0]: coordinate"},
        {R"({"attacks": [{"listBalls": "1"}], "paths": [[[2, 3], [2, 3]]]})", "paths[0]: path has no length"},
        {R"({"attacks": [{"listBalls": "1"}], "paths": [[[0, 0], [0.001, 0], [0, 0.001]]]})",
         "paths[0]: path has no length"},
        {Doc(R"("startingSpeed": 1e9)"), "startingSpeed: 1000000000 above the ceiling of 1000"},
        {Doc(R"("secondsToReachDefaultSpeed": 1e7)"), "secondsToReachDefaultSpeed: 10000000 above the ceiling of 3600"},
        {Doc(R"("spawnOrder": ")" + std::string(LevelLimits::MAX_FILE_BYTES, 'x') + R"(")"),
         "document: 4194" /* bytes */},
    };
    for (const Bad& c : cases) {
        // The expected message is used as the trace because some of the texts run to megabytes.
        SCOPED_TRACE(c.where);
        ExpectRefused(c.text, c.where);
    }
    // At the ceilings a level still loads.
    EXPECT_TRUE(Attacks::FromJson(
        Doc(R"("attacks": [{"ballFrom": 5000, "ballTo": 5000, "numHidden": 5000}])"), "Levels/Level_4"));
    // The limits are inclusive: a coordinate of 1000 passes with either sign, as does the wave
    // above with 5000 balls that are all hidden.
    EXPECT_TRUE(Attacks::FromJson(
        R"({"attacks": [{"listBalls": "1"}], "paths": [[[-1000, 1000, 0], [1000, -1000, 1000]]]})",
        "Levels/Level_4"));
}

TEST_F(AttacksTest, FaultyTokensAreLoggedWithWaveAndTokenButTheLevelLoads) {
    auto a = Attacks::FromJson(Doc(R"("attacks": [{"listBalls": "1 2"}, {"listBalls": "3 x 4"}],
                                       "attacks2ndPath": [{"listBalls": "o 1"}])"),
                               "Levels/Level_6");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->attacks[1].listBalls, "3 x 4");  // kept as authored: the wave routine reads it the safe way
    auto errors = Errors();
    // One error per faulty token, in the order of the lists. Wave and token numbers start at zero,
    // so "x" in "3 x 4" is token 1 of attacks[1]. The second path's waves are checked even though
    // this level has only one path.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Levels/Level_6: attacks[1]: token 1 \"x\": unknown token"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("Levels/Level_6: attacks2ndPath[0]: token 0 \"o\": candy without its digit"),
              std::string::npos)
        << errors[1];
}

TEST_F(AttacksTest, UnknownMembersAreWarnedAbout) {
    // Both names are misspellings of real members. They draw log lines below error level, and the
    // level loads without them, so a typing slip shows up only in the log.
    ASSERT_TRUE(Attacks::FromJson(Doc(R"("sped": 2, "attacks": [{"listBall": "1"}])"), "Levels/Level_2"));
    EXPECT_TRUE(Logged("Levels/Level_2: sped: unknown member"));
    EXPECT_TRUE(Logged("Levels/Level_2: attacks[0].listBall: unknown member"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(AttacksTest, LoadsByLevelNumberAndTutorialVariant) {
    const auto root = saveDir() / "assets";
    std::filesystem::create_directories(root / "Levels");
    // The two files differ only in score, so 31 or 32 tells which one Load picked.
    std::ofstream(root / "Levels/Level_3.json") << Doc(R"("score": 31)");
    std::ofstream(root / "Levels/Level_3_Tutorial.json") << Doc(R"("score": 32)");
    engine::Application::SetAssetsPath(root);

    EXPECT_EQ(Attacks::ResourcePath(3), "Levels/Level_3");
    EXPECT_EQ(Attacks::ResourcePath(3, true), "Levels/Level_3_Tutorial");
    auto plain = Attacks::Load(3);
    auto tutorial = Attacks::Load(3, true);
    auto missing = Attacks::Load(99);
    // The path is put back before the first ASSERT, because a fatal failure would skip the rest of
    // the test and leave later ones reading from this folder.
    engine::Application::SetAssetsPath({});

    ASSERT_TRUE(plain);
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(plain->score, 31);
    EXPECT_EQ(tutorial->score, 32);
    EXPECT_FALSE(missing);
    EXPECT_TRUE(Logged("Level file Levels/Level_99: not found"));
}

TEST_F(AttacksTest, ATruncatedFileIsRefusedWithOneErrorAtAnyLength) {
    const std::string text = Doc(
        R"("speed": 0.6, "itemConfig": {"maxItems": 2}, "attacks": [{"listBalls": "1 2 3i2 wr"}, {"ballFrom": 4, "ballTo": 6}],
           "cannonPositionVector": [[0, -4.3, 0]], "dracarisType": "SLOW")");
    // Each shorter text lacks at least the closing brace, so none is valid JSON, from the empty
    // text up to one character short. Every length must give exactly one error, wherever the cut
    // falls: inside a number, a string or a list.
    for (size_t length = 0; length < text.size(); ++length) {
        SCOPED_TRACE(length);
        const size_t before = Errors().size();
        EXPECT_FALSE(Attacks::FromJson(text.substr(0, length), "Levels/Level_5"));
        EXPECT_EQ(Errors().size(), before + 1);
    }
    // The full text must load, or the refusals above might come from a fault in the sample and not
    // from the cut.
    EXPECT_TRUE(Attacks::FromJson(text, "Levels/Level_5"));
}
