#pragma once
// The map's level button and the two popups it leads to, as programmer art:
// "MissionsBoostersPopup" (title, goal rows, the three booster slots, the
// win-streak crate, Play) and "BoostersInfoPopup" (what each booster does).
namespace engine {
class Transform;
}
class LevelButton;

namespace scenes {

inline constexpr const char* LEVEL_START_CONTENT = "Menus/MissionsBoostersContent";
inline constexpr const char* BOOSTERS_INFO_CONTENT = "Menus/BoostersInfoContent";
inline constexpr int GOAL_ROWS = 3;

// The level button under `parent` (the map screen's panel).
LevelButton* BuildLevelButton(engine::Transform* parent);
// The popups' templates, component and handler names for the scenes' menu files.
void RegisterLevelStartTemplates();

}  // namespace scenes
