/*
 * Keeps the crate counter and its text in step. Animation messages and the starting value all go
 * through ShowValue, whose clamp turns an unset index of -1 into 0 and holds 3 at 3.
 */
#include "progression/WinStreakAnimEvents.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "progression/WinStreakConfigSO.h"

WinStreakAnimEvents::WinStreakAnimEvents() {
    AddMessage("IncreaseText", [this] { IncreaseText(); });
    AddMessage("DecreaseText", [this] { DecreaseText(); });
}

void WinStreakAnimEvents::Awake() { ShowValue(winStreakConfigSO ? winStreakConfigSO->winStreakIndex : 0); }

void WinStreakAnimEvents::ShowValue(int value) {
    currentWinStreakValue = std::clamp(value, 0, WinStreakConfigSO::MAX_INDEX);
    if (progressText) progressText->text = fmt::format("{}/3", currentWinStreakValue);
}
