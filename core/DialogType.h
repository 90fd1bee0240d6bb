#pragma once
// The kinds of dialog, indexing DialogController::baseDialogs, and what to do
// with a dialog already open when another is shown.
enum class DialogType { QuitGame = 0, Pause, Settings, YesNo, Ok, Shop, InviteFriends, PromoteQuit, Complete, Rate };
inline constexpr int DIALOG_TYPE_COUNT = 10;

enum class DialogShow {
    DONT_SHOW_IF_OTHERS_SHOWING = 0,
    REPLACE_ALL,
    REPLACE_CURRENT,
    INACTIVE_CURRENT,
    OVER_CURRENT,
    SHOW_INACTIVE
};
