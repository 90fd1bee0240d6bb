#pragma once
// The dialog templates ("Dialogs/Pause", "Dialogs/YesNo", "Dialogs/Ok",
// "Dialogs/QuitGame", "Dialogs/Rate"), the scene's dialog controller that shows
// them, and the map's rate popup ("Popups/RatePopup").
namespace engine {
class GameObject;
}
class DialogController;

namespace scenes {

void RegisterDialogTemplates();
// A "DialogController" object with the templates by dialog type.
DialogController* AddDialogController();
// The level's pause button, top right over the play area.
void AddPauseButton();

}  // namespace scenes
