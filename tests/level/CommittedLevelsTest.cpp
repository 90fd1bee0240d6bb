// The levels in assets/Levels load without a single complaint and give the
// chain what it needs: paths inside the portrait play area, dense enough for
// the path walk, with the depth ramp at the start; and, over all of them, every
// ball token and modifier the strings know. Each level, its goal and its
// difficulty row agree: boss and bonus levels are tagged so, a boss has its
// place, and a goal that counts a kind of ball gets such balls.
#include <fstream>
#include <iterator>
#include <set>

#include "data/Attacks.h"
#include "data/BallStringParser.h"
#include "level/LevelDifficultySO.h"
#include "level/MissionDataSO.h"
#include "progression/EventMissionsControllerGameplay.h"
#include "tests/support/TestWorld.h"
#include "tools/LevelGenerator.h"
#include "tools/LevelWriter.h"

namespace {

// Every level the map can reach by number: up to the threshold past which it replays them.
const int LEVEL_COUNT = EventMissionsControllerGameplay::fromWhichLevelToLoadRandomLevels;
constexpr uint64_t COMMITTED_SEED = 2026;
constexpr float BALL_SPACING = 0.47f;

class CommittedLevelsTest : public TestWorld {};

void ExpectPlayable(const Attacks& a) {
    EXPECT_EQ(static_cast<int>(a.paths.size()), a.numPaths);
    EXPECT_FALSE(a.attacks.empty());
    if (a.numPaths == 2) {
        EXPECT_FALSE(a.attacks2ndPath.empty());
    }
    ASSERT_FALSE(a.cannonPositionVector.empty());
    for (auto& path : a.paths) {
        ASSERT_GT(path.size(), 8u);
        EXPECT_EQ(path[0].z, 0.3f);
        EXPECT_EQ(path[7].z, 0.05f);
        float length = 0;
        for (size_t i = 0; i < path.size(); ++i) {
            EXPECT_LE(std::fabs(path[i].x), 3.2f);
            EXPECT_LE(std::fabs(path[i].y), 5.5f);
            if (i == 0) continue;
            float step = engine::Vector3::Distance(path[i - 1], path[i]);
            EXPECT_GT(step, 0.0f);
            EXPECT_LT(step, BALL_SPACING / 2);
            length += step;
        }
        EXPECT_GT(length, 12.0f);  // room for a chain of some length
        // Keep clear of the cannon.
        for (auto& node : path)
            EXPECT_GT(engine::Vector3::Distance(node, a.cannonPositionVector[0]), 1.0f);
    }
}

}  // namespace

TEST_F(CommittedLevelsTest, EveryLevelLoadsCleanlyAndIsPlayable) {
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        SCOPED_TRACE(n);
        auto a = Attacks::Load(n);
        ASSERT_TRUE(a);
        ExpectPlayable(*a);
    }
    auto tutorial = Attacks::Load(1, true);
    ASSERT_TRUE(tutorial);
    ExpectPlayable(*tutorial);
    for (auto& r : logs())
        ADD_FAILURE() << r.message;  // not even a warning
}

TEST_F(CommittedLevelsTest, TogetherTheyUseEveryTokenKindAndModifier) {
    std::set<int> kinds;
    bool random = false, iced = false, fairy = false, diamond = false, changeable = false, wrapped = false;
    int twoPathLevels = 0, generatedWaves = 0;
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        auto a = Attacks::Load(n);
        ASSERT_TRUE(a);
        twoPathLevels += a->numPaths == 2;
        for (auto* waves : {&a->attacks, &a->attacks2ndPath}) {
            for (auto& wave : *waves) {
                generatedWaves += wave.listBalls.empty();
                for (auto& token : BallStringParser::Split(wave.listBalls)) {
                    auto t = BallStringParser::Parse(token).token;
                    if (t.type) kinds.insert(*t.type);
                    random |= t.randomColour;
                    iced |= t.iceLayer > 0;
                    fairy |= t.isFairy;
                    diamond |= t.isDiamond;
                    changeable |= t.isChangeable;
                    wrapped |= t.additionalValue > 1;
                }
            }
        }
    }
    for (int kind : BallStringParser::BALL_TYPES)
        EXPECT_TRUE(kinds.count(kind)) << "kind " << kind;
    EXPECT_TRUE(random && iced && fairy && diamond && changeable && wrapped);
    EXPECT_GE(twoPathLevels, 3);
    EXPECT_GE(generatedWaves, 1);
}

TEST_F(CommittedLevelsTest, TheGeneratorWritesEveryCommittedLevelByteForByte) {
    auto committed = [](const std::string& name) {
        std::ifstream in(std::string(ORBCHAIN_SOURCE_DIR) + "/assets/Levels/" + name + ".json", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        SCOPED_TRACE(n);
        Attacks a = LevelGenerator::Generate(LevelGenerator::ForLevel(n, COMMITTED_SEED));
        a.mission = "Missions/Level_" + std::to_string(n);
        EXPECT_EQ(LevelWriter::ToJson(a), committed("Level_" + std::to_string(n)));
    }
}

TEST_F(CommittedLevelsTest, EachLevelItsGoalAndItsDifficultyRowAgree) {
    using Tag = LevelDifficulty::LevelDiffcultyEnum;
    const LevelDifficultySO* table = LevelDifficultySO::Get();
    ASSERT_EQ(static_cast<int>(table->levelsDifficulty.size()), LEVEL_COUNT);
    // A counted goal part and the ball kind that must be in the level for it.
    const std::pair<MissionType, int> needs[] = {{MissionType::HATCH_EGGS, 21}, {MissionType::RESCUE, 15},
                                                 {MissionType::COLLECT_PINK, 5}, {MissionType::COLLECT_CANDY, 23}};
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        SCOPED_TRACE(n);
        const LevelDifficulty* row = table->ForLevel(n);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->levelNumber, n);
        auto a = Attacks::Load(n);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->mission, "Missions/Level_" + std::to_string(n));
        const MissionDataSO* goal = MissionDataSO::Load(a->mission);
        ASSERT_GT(goal->MissionParts(), 0);
        const MissionType first = goal->GetMissionType(0);
        EXPECT_EQ(first == MissionType::BOSS, row->levelDiffculty == Tag::Boss);
        EXPECT_EQ(first == MissionType::BONUS_LEVEL, row->levelDiffculty == Tag::Bonus);
        if (first == MissionType::BOSS) {
            EXPECT_NE(a->bossPosition, engine::Vector3{});
        }

        std::set<int> kinds;
        bool diamonds = false;
        for (auto* waves : {&a->attacks, &a->attacks2ndPath})
            for (auto& wave : *waves)
                for (auto& token : BallStringParser::Split(wave.listBalls)) {
                    auto t = BallStringParser::Parse(token).token;
                    if (t.type) kinds.insert(*t.type);
                    diamonds |= t.isDiamond;
                }
        for (int i = 0; i < goal->MissionParts(); ++i) {
            const MissionType type = goal->GetMissionType(i);
            for (auto [goalType, kind] : needs)
                if (type == goalType) {
                    EXPECT_TRUE(kinds.count(kind)) << "part " << i << " counts kind " << kind;
                }
            if (type == MissionType::COLLECT_DIAMONDS) {
                EXPECT_TRUE(diamonds);
            }
        }
    }
}
