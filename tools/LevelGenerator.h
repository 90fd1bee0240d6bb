#pragma once
// Writes levels from a few parameters and a seed: the path layout (a spiral, an
// S-curve, a zigzag, or two mirrored paths), the waves of coloured balls with
// special tokens mixed in, and the level's tuning. The same parameters and seed
// always give the same level.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Random.h"
#include "data/Attacks.h"
#include "tools/PathToWaypointsConverter.h"

class LevelGenerator {
public:
    enum class Shape { Spiral, SCurve, Zigzag, TwoPaths };

    struct Parameters {
        int levelNumber = 1;
        uint64_t seed = 1;
        Shape shape = Shape::SCurve;
        int colours = 4;  // colour tokens "1" up to this (3 to 6)
        int waves = 2;    // per path
        int ballsPerWave = 30;
        float speed = 0.5f;
        float startingSpeed = 4;
        float waveDelay = 25;  // seconds a later wave waits for the board to empty
        // Tokens mixed into every wave; '#' stands for a colour digit ("#i2", "#f").
        std::vector<std::string> specials;
        int copiesPerWave = 1;              // of each special
        std::vector<std::string> featured;  // the level's new tokens, mixed in three times per wave
        bool explicitPusher = false;        // end the last ball string with "p"
        bool generatedLastWave = false;     // the last wave is an empty string, drawn at spawn
        int powerBallPoints = 0;            // the power-ball budget
        bool boss = false;                  // a boss stands where the paths leave the most room
    };

    // Bounds of the portrait play area the paths keep to, and where the cannon stands.
    static constexpr float MAX_X = 3.2f;
    static constexpr float MAX_Y = 5.5f;
    static constexpr engine::Vector3 CANNON_POSITION{0, -4.3f, 0};
    // Where a boss may stand: clear of the header and of the cannon.
    static constexpr float BOSS_AREA_MAX_X = 2.6f;
    static constexpr float BOSS_AREA_MIN_Y = -2.0f;
    static constexpr float BOSS_AREA_MAX_Y = 4.6f;

    // One part of a level's goal as the goal files write it.
    struct GoalPart {
        std::string type;  // the goal kind's asset name under Missions/Types ("CollectRed")
        int amount = 0;
    };
    struct Goal {
        std::vector<GoalPart> parts;
        int ballsCount = -1;  // shots allowed, -1 for no limit
    };

    // The levels up to this one were tuned one by one and their goals authored by
    // hand; later levels follow a gentler repeating plan and get generated goals.
    static constexpr int LAST_TUNED_LEVEL = 30;
    // Later boss and bonus levels (each is a boss or bonus level in the difficulty table too).
    static bool IsBossLevel(int levelNumber);
    static bool IsBonusLevel(int levelNumber);

    // The plan of the committed levels: shapes, colours, waves and the order in
    // which the special tokens arrive.
    static Parameters ForLevel(int levelNumber, uint64_t seed);
    // The goal of a level past LAST_TUNED_LEVEL, matching the tokens its plan mixes in.
    static Goal GoalFor(int levelNumber);
    // A short, gentle first level for the tutorial.
    static Parameters ForTutorial(int levelNumber, uint64_t seed);

    static Attacks Generate(const Parameters& p);
    // The point of the boss area farthest from every path.
    static engine::Vector3 ClearestSpot(const std::vector<std::vector<engine::Vector3>>& paths);

    // The Bezier paths of a layout, one or two.
    static std::vector<PathToWaypointsConverter::BezierPath> Layout(Shape shape, engine::RandomStream& rng);
    // One wave's ball string.
    static std::string WaveString(const Parameters& p, engine::RandomStream& rng, bool lastWave);

    static std::string_view ShapeName(Shape shape);
    static std::optional<Shape> ParseShape(std::string_view name);
};
