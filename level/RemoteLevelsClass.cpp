/*
 * Lays one remote row over a level and finds rows by level number. Presence in the row decides,
 * not the value, so a sent 0 or false still replaces the level's own setting.
 */
#include "level/RemoteLevelsClass.h"

#include <fmt/format.h>

#include "data/Attacks.h"
#include "engine/Log.h"

void Level::ApplyTo(Attacks& level) const {
    if (startingSpeed) level.startingSpeed = *startingSpeed;
    if (secondsToReachDefaultSpeed) level.secondsToReachDefaultSpeed = *secondsToReachDefaultSpeed;
    if (speed) level.speed = *speed;
    if (maxSameBalls) level.maxSameBalls = *maxSameBalls;
    if (sameBallCoef) level.sameBallCoef = *sameBallCoef;
    if (maxItems) level.itemConfig.maxItems = *maxItems;
    if (randomCoef) level.itemConfig.randomCoef = *randomCoef;
    if (minExplodeBalls) level.itemConfig.minExplodeBalls = *minExplodeBalls;
    if (gapTime) level.itemConfig.gapTime = *gapTime;
    if (canOverrideSpawnOrder) level.canOverrideSpawnOrder = *canOverrideSpawnOrder;
    if (spawnOrder) level.spawnOrder = *spawnOrder;
    // Text has to parse before it can replace the type, so an unknown name costs only this member
    // and the rest of the row still applies.
    if (dracarisType) {
        if (auto type = ParseDracarisType(*dracarisType))
            level.dracarisType = *type;
        else
            engine::Log::Warning(fmt::format(
                "[level] remote row of level {}: dragon type \"{}\" names no type; the level keeps its own",
                levelNumber, *dracarisType));
    }
    // Replaces the whole wave list rather than merging; a list that is present but empty also
    // replaces it.
    if (attacks) level.attacks = *attacks;
}

bool RemoteLevelsClass::CheckIfLevelExists(int levelToFind) const {
    return GetLevel(levelToFind) != nullptr;
}

// The pointer leads into `levels`, so changing that vector can invalidate it.
const Level* RemoteLevelsClass::GetLevel(int lvl) const {
    for (const auto& row : levels)
        if (row.levelNumber == lvl) return &row;
    return nullptr;
}
