#pragma once
// A level: the chain's speeds, the waves of each path, the cannon's preset
// balls, the goal, the dragon type, the power-ball budget and the authored
// paths. Read from "Levels/Level_" + n (or its "_Tutorial" variant); the JSON
// members are the field names below.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "data/Attack.h"
#include "data/DracarisType.h"
#include "data/ItemConfig.h"

struct Attacks {
    float startingSpeed = 4;
    float secondsToReachDefaultSpeed = 1;
    float manualEntranceSpeed = -1;  // used only when positive
    float manualNewWaveSpeed = 0;    // used only when positive
    float manualSameWaveSpeed = 0;   // used only when positive
    float manualSphereNumberForDistance = 0;
    float speed = 0.5f;
    int numPaths = 1;  // 1 or 2
    int maxSameBalls = 4;
    int sameBallCoef = 200;
    ItemConfig itemConfig;
    bool canOverrideSpawnOrder = true;
    std::string spawnOrder;
    std::vector<Attack> attacks;         // waves of the first path
    std::vector<Attack> attacks2ndPath;  // waves of the second path
    bool invertPaths = false;
    bool secondPathNoInitialDelay = false;
    std::vector<engine::Vector3> cannonPositionVector;
    std::string quad;  // template path of the background quad; empty for none
    // The authored waypoint lists, one per path, hole last. The sink node below
    // the hole is not stored: the chain appends it.
    std::vector<std::vector<engine::Vector3>> paths;
    int score = 2000;
    std::string mission;  // resource path of the shared goal asset; empty for the default goal
    DracarisType dracarisType = DracarisType::NORMAL;
    int pointsForSpawnPowerOnBalls = 0;
    engine::Vector3 bossPosition;
    bool ignoreDynamicDifficulty = false;

    // "Levels/Level_7", "Levels/Level_1_Tutorial".
    static std::string ResourcePath(int levelNumber, bool tutorial = false);

    // Loads and checks a level. A missing or malformed file logs an error naming
    // the file and the member and gives nothing. Faulty ball tokens are logged
    // with their wave and the level still loads: the wave routine reads them
    // the safe way (BallStringParser).
    static std::optional<Attacks> Load(int levelNumber, bool tutorial = false);
    // The same from a text; `fileName` names the source in the log lines.
    static std::optional<Attacks> FromJson(std::string_view text, std::string_view fileName);

    // Authoring aid: logs, for each wave of the first path, how many tokens
    // denote each ball kind.
    void CountBalls() const;
};
