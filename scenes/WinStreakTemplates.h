#pragma once
// The win-streak widget (three crates, a counter, a fill bar, an info button and
// the lock cover) and the info popup's content.
#include "engine/GameObject.h"

class WinStreakProgressHelper;

namespace scenes {

inline constexpr const char* WIN_STREAK_WIDGET_TEMPLATE = "Game/WinStreak/Widget";
inline constexpr const char* WIN_STREAK_INFO_POPUP_TEMPLATE = "Popups/WinStreakInfoPopup";

// The per-screen options of the widget; they are in place before it wakes.
struct WinStreakWidgetOptions {
    bool showInfoButton = false;
    bool dontShowLockedState = false;
    bool logLevelStartEvent = false;
};

// A widget under `parent` (the level-start popup shows the info button and logs the
// level start; the end-of-level screens neither).
WinStreakProgressHelper* BuildWinStreakWidget(engine::Transform* parent, WinStreakWidgetOptions options = {});

void RegisterWinStreakTemplates();

}  // namespace scenes
