/*
 * Reads and writes the player's level progress in the encrypted preferences. A player with nothing
 * saved starts at level 1, and the setters store what they are given, except for the stars, which
 * can't go down.
 */
#include "level/LevelController.h"

#include <fmt/format.h>

#include "engine/EncryptedPrefs.h"
#include "engine/Log.h"

using engine::EncryptedPrefs;

int LevelController::GetCurrentLevel() {
    return EncryptedPrefs::GetInt(CURRENT_LEVEL, 1);
}

void LevelController::SetCurrentLevel(int level) {
    EncryptedPrefs::SetInt(CURRENT_LEVEL, level);
}

int LevelController::GetUnlockLevel() {
    return EncryptedPrefs::GetInt(UNLOCKED_LEVEL, 1);
}

void LevelController::SetUnlockLevel(int level) {
    EncryptedPrefs::SetInt(UNLOCKED_LEVEL, level);
    engine::Log::Info(fmt::format("[level] unlocked level: {}", level));
}

int LevelController::GetMovedLevel() {
    return EncryptedPrefs::GetInt(MOVED_LEVEL, 1);
}

void LevelController::SetMovedLevel(int value) {
    EncryptedPrefs::SetInt(MOVED_LEVEL, value);
}

int LevelController::GetNumStar(int level, int defaultValue) {
    // Each level has its own key: level 12 is kept under "num_star_level_12".
    return EncryptedPrefs::GetInt(NUM_STAR_LEVEL + std::to_string(level), defaultValue);
}

void LevelController::SetNumStar(int level, int value) {
    // With 3 stars saved, a replay worth 2 writes 3 again.
    int saved = GetNumStar(level, 0);
    EncryptedPrefs::SetInt(NUM_STAR_LEVEL + std::to_string(level), std::max(saved, value));
}
