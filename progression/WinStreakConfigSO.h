#pragma once
#include "engine/PlayerPrefs.h"

// The win streak's saved index ("WinStreakIndex", -1 when none).
class WinStreakConfigSO {
public:
    static int GetWinStreakIndex() { return engine::PlayerPrefs::GetInt("WinStreakIndex", -1); }
};
