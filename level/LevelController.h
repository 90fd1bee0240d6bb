#pragma once
// The level-progress store: the level being played and the highest level
// unlocked. Kept in memory until the saved stores take it over.
class LevelController {
public:
    static int GetCurrentLevel() { return currentLevel_; }
    static void SetCurrentLevel(int level) { currentLevel_ = level < 1 ? 1 : level; }
    static int GetUnlockLevel() { return unlockLevel_; }
    static void SetUnlockLevel(int level) { unlockLevel_ = level < 1 ? 1 : level; }

private:
    static inline int currentLevel_ = 1;
    static inline int unlockLevel_ = 1;
};
