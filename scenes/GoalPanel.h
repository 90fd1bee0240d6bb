#pragma once
// The goal display of the gameplay scene as programmer art: the header with the
// level title, the goal slots, the shot counter and the boss panel with its
// pips; the middle-screen goal panel; the last-shots and hold-on messages; the
// bonus coins and the boss's holder. Built in the scene and handed to the goal tracker.
class MissionsHandler;

namespace scenes {

inline constexpr int GOAL_SLOTS = 3;
inline constexpr int BOSS_PIPS = 6;
inline constexpr int BONUS_COINS = 10;

void BuildGoalPanel(MissionsHandler& goals);

}  // namespace scenes
