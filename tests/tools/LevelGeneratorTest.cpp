/*
 * Checks generated levels for repeatability, fit on the screen and wave content, and checks that
 * the level writer and Attacks::FromJson agree. Most tests go from Parameters through Generate or
 * WaveString and then read the result back with the loader or the ball parser, so they test the
 * generator against the code that consumes its output.
 */
#include "tools/LevelGenerator.h"

#include <gtest/gtest.h>

#include "data/BallStringParser.h"
#include "tools/LevelWriter.h"

namespace {

using Shape = LevelGenerator::Shape;

// The ASSERT inside returns from this helper only; the calling test goes on with its own checks.
void ExpectInPlayArea(const Attacks& a) {
    for (auto& path : a.paths) {
        ASSERT_GT(path.size(), 8u);
        for (size_t i = 0; i < path.size(); ++i) {
            EXPECT_LE(std::fabs(path[i].x), LevelGenerator::MAX_X);
            EXPECT_LE(std::fabs(path[i].y), LevelGenerator::MAX_Y);
            if (i) {
                // Neighbouring nodes must be less than 0.235 apart.
                EXPECT_LT(engine::Vector2::Distance(engine::Vector2(path[i - 1]), engine::Vector2(path[i])),
                          0.47f / 2);
            }
        }
    }
}

}  // namespace

TEST(LevelGenerator, SameParametersAndSeedGiveTheSameLevel) {
    // The four levels cover different branches of ForLevel: 1 is a one-wave s-curve, 8 has two
    // paths, 17 is a zigzag with an explicit pusher, and 30 is a spiral whose last wave is given
    // as a size range.
    for (int n : {1, 8, 17, 30}) {
        SCOPED_TRACE(n);
        auto p = LevelGenerator::ForLevel(n, 77);
        // Generate builds its random stream from the seed and level number on each call, so equal
        // parameters must give equal text.
        EXPECT_EQ(LevelWriter::ToJson(LevelGenerator::Generate(p)),
                  LevelWriter::ToJson(LevelGenerator::Generate(p)));
        auto other = LevelGenerator::ForLevel(n, 78);
        EXPECT_NE(LevelWriter::ToJson(LevelGenerator::Generate(p)),
                  LevelWriter::ToJson(LevelGenerator::Generate(other)));
    }
}

TEST(LevelGenerator, EveryShapeFitsThePortraitScreenAndLoads) {
    for (Shape shape : {Shape::Spiral, Shape::SCurve, Shape::Zigzag, Shape::TwoPaths}) {
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(std::string(LevelGenerator::ShapeName(shape)) + " seed " + std::to_string(seed));
            auto p = LevelGenerator::ForLevel(12, seed);
            // Replaces the shape ForLevel chose after the sizes were worked out, so two paths also
            // get the full 36 balls a wave here.
            p.shape = shape;
            auto a = LevelGenerator::Generate(p);
            const int paths = shape == Shape::TwoPaths ? 2 : 1;
            EXPECT_EQ(a.numPaths, paths);
            EXPECT_EQ(a.paths.size(), static_cast<size_t>(paths));
            EXPECT_EQ(a.attacks2ndPath.size(), paths == 2 ? a.attacks.size() : 0u);
            ExpectInPlayArea(a);
            auto loaded = Attacks::FromJson(LevelWriter::ToJson(a), "generated");
            ASSERT_TRUE(loaded);
            EXPECT_EQ(loaded->paths.size(), a.paths.size());
        }
    }
}

TEST(LevelGenerator, WaveStringsHoldTheAskedBallsAndColours) {
    LevelGenerator::Parameters p;
    p.colours = 4;
    p.ballsPerWave = 40;
    p.specials = {"#i2", "h"};
    p.featured = {"wr"};
    p.explicitPusher = true;
    engine::RandomStream rng(5);
    auto tokens = BallStringParser::Split(LevelGenerator::WaveString(p, rng, true));
    // 40 balls plus the closing "p"; specials replace balls and do not lengthen the wave.
    ASSERT_EQ(tokens.size(), 41u);
    EXPECT_EQ(tokens.back(), "p");
    int rockets = 0, hidden = 0, iced = 0;
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        auto r = BallStringParser::Parse(tokens[i]);
        ASSERT_TRUE(r.ok()) << tokens[i];
        // The type is optional, and an empty one compares unequal to a number, so it adds 0.
        rockets += r.token.type == 17;
        hidden += r.token.type == 10;
        if (r.token.iceLayer == 2) {
            ++iced;
            // In "#i2" the '#' becomes the colour digit of the replaced ball, so an iced ball must
            // still have a type.
            ASSERT_TRUE(r.token.type);
        }
        if (r.token.type && *r.token.type < 6) {
            // NextColour draws digits 1 to 4 here, and the parsed colour types must stay below 4.
            EXPECT_LT(*r.token.type, p.colours) << tokens[i];
        }
    }
    // A featured token is placed three times a wave, while each special appears once with the
    // default copies.
    EXPECT_EQ(rockets, 3);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(iced, 1);
}

TEST(LevelGenerator, WriterRoundTripsEveryField) {
    Attacks a;
    a.startingSpeed = 5.5f;
    a.secondsToReachDefaultSpeed = 2;
    a.manualEntranceSpeed = 3;
    a.manualNewWaveSpeed = 4;
    a.manualSameWaveSpeed = 6;
    a.manualSphereNumberForDistance = 8;
    a.speed = 0.65f;
    a.numPaths = 2;
    a.maxSameBalls = 3;
    a.sameBallCoef = 120;
    a.itemConfig = {1, 2.5f, 3, 4};
    a.canOverrideSpawnOrder = false;
    // The quotes inside the string make the writer escape them.
    a.spawnOrder = "1 \"2\"";
    // One wave lists its balls and the other gives a size range, so both forms pass through the
    // text.
    a.attacks = {{"1 2 3", 0, 0, 0, 0, 0, 0}, {"", 4, 6, 10, 1, 1, 1}};
    a.attacks2ndPath = {{"wr k", 0, 0, 1.5f, 0, 0, 0}};
    a.invertPaths = true;
    a.secondPathNoInitialDelay = true;
    a.cannonPositionVector = {{0, -4.3f, 0}};
    a.quad = "Game/Quad";
    a.paths = {{{0, 0, 0.3f}, {-1.25f, 2.5f, 0}}, {{1, 1, 0}, {1, 2, 0}}};
    a.score = 1234;
    a.mission = "Missions/A";
    a.dracarisType = DracarisType::NORMAL_SLOW;
    a.pointsForSpawnPowerOnBalls = 12;
    a.bossPosition = {0.5f, 1.5f, 0};
    a.ignoreDynamicDifficulty = true;

    auto b = Attacks::FromJson(LevelWriter::ToJson(a), "round trip");
    ASSERT_TRUE(b);
    EXPECT_EQ(LevelWriter::ToJson(*b), LevelWriter::ToJson(a));
    // Equal texts alone would not reveal a field that the writer leaves out, since it would be
    // absent from both; these checks compare some loaded values directly.
    EXPECT_EQ(b->spawnOrder, a.spawnOrder);
    EXPECT_EQ(b->paths, a.paths);
    EXPECT_EQ(b->dracarisType, DracarisType::NORMAL_SLOW);
    EXPECT_EQ(b->attacks[1].ballTo, 6);
}
