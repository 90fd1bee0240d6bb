#pragma once
// The level-progress store: the level chosen for play, the highest level
// unlocked and each level's best stars, kept in the encrypting store.
#include <string>

class LevelController {
public:
    static constexpr const char* CURRENT_LEVEL = "current_level";
    static constexpr const char* UNLOCKED_LEVEL = "unlocked_level";
    static constexpr const char* MOVED_LEVEL = "moved_level";
    static constexpr const char* NUM_STAR_LEVEL = "num_star_level_";

    static int GetCurrentLevel();
    static void SetCurrentLevel(int level);
    static int GetUnlockLevel();
    // Logs the new value.
    static void SetUnlockLevel(int level);
    static int GetMovedLevel();
    static void SetMovedLevel(int value);
    static int GetNumStar(int level, int defaultValue);
    // Keeps the larger of the saved count (0 when none) and `value`.
    static void SetNumStar(int level, int value);
};
