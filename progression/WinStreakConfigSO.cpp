/*
 * Holds the win-streak index in memory, moves it to and from the saved preferences, and picks
 * powers and pictures by crate number. Changing the index does not save it: SaveIndex has to
 * follow, or the next LoadIndex brings back the stored value. The status is worked out from the
 * saved index, not the one in memory.
 */
#include "progression/WinStreakConfigSO.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/DataAssetReader.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "level/LevelController.h"
#include "progression/WinStreakPowerSO.h"

using engine::PlayerPrefs;

WinStreakConfigSO* WinStreakConfigSO::Get() { return engine::Resources::Load<WinStreakConfigSO>(ASSET_PATH); }

bool WinStreakConfigSO::WinStreakActive() const { return LevelController::GetUnlockLevel() >= minUnlockedLevel; }

void WinStreakConfigSO::LoadIndex() { winStreakIndex = PlayerPrefs::GetInt(INDEX_PREFS_NAME, -1); }

void WinStreakConfigSO::SaveIndex() const {
    PlayerPrefs::SetInt(INDEX_PREFS_NAME, winStreakIndex);
    PlayerPrefs::Save();
}

// With a minimum of 30, level 29 is LOCKED and level 30 is UNLOCKING whatever is saved. Level 31
// is UNLOCKING while no index is stored and UNLOCKED once one is, even 0.
int WinStreakConfigSO::GetWinStreakStatus() const {
    const int unlocked = LevelController::GetUnlockLevel();
    if (unlocked == minUnlockedLevel) return UNLOCKING;
    if (unlocked > minUnlockedLevel && PlayerPrefs::GetInt(INDEX_PREFS_NAME, -1) == -1) return UNLOCKING;
    if (unlocked < minUnlockedLevel) return LOCKED;
    return UNLOCKED;
}

// IncreaseIndex relies on this clamp: a further win at 3 stays at 3, and a step from the unset -1
// gives 0.
void WinStreakConfigSO::ForceSetIndex(int value) { winStreakIndex = std::clamp(value, 0, MAX_INDEX); }

const std::vector<WinStreakPowerSO*>& WinStreakConfigSO::PowersOfCrate(int crate) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<WinStreakPowerSO*> none;
    switch (crate) {
        case 1: return winStreakPowerList_Tier1;
        case 2: return winStreakPowerList_Tier2;
        case 3: return winStreakPowerList_Tier3;
        default: return none;
    }
}

std::string WinStreakConfigSO::GetCrateRefSprite() const {
    if (winStreakIndex < 1) return {};
    // Crates count from 1 and pictures from 0, so index 2 takes entry 1. The check above keeps the
    // subtraction from going below zero before the cast to an unsigned type.
    const size_t entry = static_cast<size_t>(winStreakIndex - 1);
    if (entry >= crateRefThumbs.size()) {
        engine::Log::Warning(fmt::format("[WinStreak] no crate picture for crate {}", winStreakIndex));
        return {};
    }
    return crateRefThumbs[entry];
}

// Reads the store, not winStreakIndex, and keeps a copy in the static member; the index in memory
// is untouched.
int WinStreakConfigSO::GetWinStreakIndex() {
    WinStreakIndexBeforeLevelFailed = PlayerPrefs::GetInt(INDEX_PREFS_NAME, -1);
    return WinStreakIndexBeforeLevelFailed;
}

void WinStreakConfigSO::Read(engine::DataAssetReader& r) {
    r.Field("minUnlockedLevel", minUnlockedLevel);
    r.Field("winStreakPowerList_Tier1", winStreakPowerList_Tier1);
    r.Field("winStreakPowerList_Tier2", winStreakPowerList_Tier2);
    r.Field("winStreakPowerList_Tier3", winStreakPowerList_Tier3);
    r.Field("crateRefThumbs", crateRefThumbs);
    // Crate k must hold k powers: the drop waits for as many balls as the list holds.
    for (int crate = 1; crate <= MAX_INDEX; ++crate) {
        const auto& list = PowersOfCrate(crate);
        // Length and null entries are checked together, so a list padded with a null power is
        // reported as well.
        if (static_cast<int>(list.size()) != crate ||
            std::count(list.begin(), list.end(), nullptr) > 0)
            r.Error(fmt::format("winStreakPowerList_Tier{} must hold {} powers", crate, crate));
    }
}
