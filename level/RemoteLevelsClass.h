#pragma once
// Remote level rows: a row replaces the tuning part of one level's asset
// without a new build. The remote tuning fills the one instance
// (RemoteConfigDefaultValuesHelper::remoteLevelsData); the level applies its
// row at its start, before the difficulty step scales it.
#include <optional>
#include <string>
#include <vector>

#include "data/Attack.h"

struct Attacks;

// One remote row. Each member is optional: a row is expected to carry all of
// them, and a member it lacks keeps the asset's value instead of a made-up one.
struct Level {
    int levelNumber = 0;
    std::optional<float> startingSpeed;
    std::optional<float> secondsToReachDefaultSpeed;
    std::optional<float> speed;
    std::optional<int> maxSameBalls;
    std::optional<int> sameBallCoef;
    std::optional<int> maxItems;
    std::optional<float> randomCoef;
    std::optional<int> minExplodeBalls;
    std::optional<float> gapTime;
    std::optional<bool> canOverrideSpawnOrder;
    std::optional<std::string> spawnOrder;
    std::optional<std::string> dracarisType;     // a DracarisType name in any letter case
    std::optional<std::vector<Attack>> attacks;  // the first path's waves only

    // Writes the row's members over the level, in table order. A dragon type
    // that names no value keeps the level's own, with a log line.
    void ApplyTo(Attacks& level) const;
};

class RemoteLevelsClass {
public:
    std::vector<Level> levels;

    bool CheckIfLevelExists(int levelToFind) const;
    // The first row of that level in list order; nothing when there is none.
    const Level* GetLevel(int lvl) const;
};
