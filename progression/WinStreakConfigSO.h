#pragma once
// The win streak's index as the end-of-level screens use it: saved under
// "WinStreakIndex" (-1 when none), active from the unlock level
// minUnlockedLevel, with a crate picture per index. The least of the streak
// model; its crates and drops come with the streak itself.
#include <memory>
#include <string>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "level/LevelController.h"

class WinStreakConfigSO {
public:
    static constexpr const char* INDEX_PREFS_NAME = "WinStreakIndex";

    int minUnlockedLevel = 30;
    std::vector<std::string> crateRefThumbs{"WinStreak/Crate1", "WinStreak/Crate2", "WinStreak/Crate3"};
    int winStreakIndex = -1;

    // The saved index as last read by GetWinStreakIndex.
    static inline int WinStreakIndexBeforeLevelFailed = -1;

    // The game's one streak asset.
    static WinStreakConfigSO* Get() {
        static const std::unique_ptr<WinStreakConfigSO> asset = std::make_unique<WinStreakConfigSO>();
        return asset.get();
    }

    static int GetWinStreakIndex() {
        WinStreakIndexBeforeLevelFailed = engine::PlayerPrefs::GetInt(INDEX_PREFS_NAME, -1);
        return WinStreakIndexBeforeLevelFailed;
    }
    bool WinStreakActive() const { return LevelController::GetUnlockLevel() >= minUnlockedLevel; }
    void LoadIndex() { winStreakIndex = engine::PlayerPrefs::GetInt(INDEX_PREFS_NAME, -1); }
    void SaveIndex() const { engine::PlayerPrefs::SetInt(INDEX_PREFS_NAME, winStreakIndex); }
    void ResetIndex() { winStreakIndex = 0; }
    // The crate the current index would lose; empty below index 1.
    std::string GetCrateRefSprite() const {
        if (winStreakIndex < 1 || winStreakIndex > static_cast<int>(crateRefThumbs.size())) return {};
        return crateRefThumbs[static_cast<size_t>(winStreakIndex - 1)];
    }
};
