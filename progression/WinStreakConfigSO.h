#pragma once
// The win streak: wins in a row from the unlock level on fill up to three crates,
// a lost or quit level empties them. One asset for the run, so its in-memory index
// is common to every screen; the saved "WinStreakIndex" is absent (read as -1)
// until the streak has been unlocked, then 0 to 3.
#include <string>
#include <vector>

#include "engine/DataAsset.h"

class WinStreakPowerSO;

class WinStreakConfigSO : public engine::DataAsset {
public:
    static constexpr const char* ASSET_PATH = "Progression/WinStreak/WinStreakConfig";
    static constexpr const char* INDEX_PREFS_NAME = "WinStreakIndex";
    static constexpr int MAX_INDEX = 3;

    // Widget states worked out from the unlocked level and the saved index.
    enum Status { LOCKED = 0, UNLOCKING = 1, UNLOCKED = 2 };

    int minUnlockedLevel = 30;
    // Crate k drops the first k powers of its list.
    std::vector<WinStreakPowerSO*> winStreakPowerList_Tier1;
    std::vector<WinStreakPowerSO*> winStreakPowerList_Tier2;
    std::vector<WinStreakPowerSO*> winStreakPowerList_Tier3;
    // Picture of crate 1..3 (entry index - 1).
    std::vector<std::string> crateRefThumbs;
    // The streak index in memory; LoadIndex and SaveIndex move it to and from the store.
    int winStreakIndex = -1;

    // The saved index as last read by GetWinStreakIndex (sent with level analytics).
    static inline int WinStreakIndexBeforeLevelFailed = -1;

    static WinStreakConfigSO* Get();

    bool WinStreakActive() const;
    int MinUnlockedLevel() const { return minUnlockedLevel; }

    void LoadIndex();
    // Writes the index and flushes the store, so a kill right after a win, a loss
    // or the pause rule cannot bring back an older streak.
    void SaveIndex() const;
    int GetWinStreakStatus() const;

    void IncreaseIndex() { ForceSetIndex(winStreakIndex + 1); }
    void ResetIndex() { winStreakIndex = 0; }
    void ForceSetIndex(int value);

    // The powers crate `crate` (1..3) drops; empty for any other number.
    const std::vector<WinStreakPowerSO*>& PowersOfCrate(int crate) const;
    // The picture of the crate at the current index; empty below 1.
    std::string GetCrateRefSprite() const;

    static int GetWinStreakIndex();

    void Read(engine::DataAssetReader& reader) override;
};
