#include "scenes/MenuHandlers.h"

#include "core/DialogController.h"
#include "economy/RevivePopupHelper.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "level/MainController.h"
#include "scenes/BoosterSlotObjects.h"
#include "scenes/LevelStartObjects.h"
#include "scenes/MainScene.h"
#include "scenes/MapScene.h"
#include "screens/MapController.h"
#include "screens/MenuBindings.h"
#include "screens/MenuManager.h"

namespace scenes {

// Every scene load registers again: each registration overwrites its own entry, and the
// templates may have been cleared since the last load.
void RegisterMenuHandlers() {
    RegisterBoosterSlotTemplates();
    RegisterLevelStartTemplates();

    MenuBindings::RegisterComponent("RevivePopupHelper", [](engine::GameObject* menu) {
        menu->AddComponent<RevivePopupHelper>()->shotsVariant = menu->name() == MainController::REVIVE_AND_SHOTS_POPUP;
    });
    MenuBindings::RegisterMethod("RevivePopupHelper.ReviveWithCoins", &RevivePopupHelper::ReviveWithCoins);
    MenuBindings::RegisterMethod("RevivePopupHelper.ReviveWithVideo", &RevivePopupHelper::ReviveWithVideo);
    MenuBindings::RegisterMethod("RevivePopupHelper.Decline", &RevivePopupHelper::Decline);

    MenuBindings::RegisterHandler("MapController.OpenLevel", [](engine::GameObject*) {
        if (auto* map = engine::FindObjectOfType<MapController>()) map->OpenLevel();
    });
    // Opened over the map like a popup, though its name says no popup.
    MenuBindings::RegisterHandler("Menus.OpenChestOpeningGeneric", [](engine::GameObject*) {
        if (MenuManager* menus = MenuManager::Instance()) menus->OpenPopUpMenu("ChestOpeningGeneric");
    });
    // The map's base screen: the back key there asks whether to leave the game.
    MenuBindings::RegisterHandler("DialogController.ShowQuitGame", [](engine::GameObject*) {
        if (DialogController* dialogs = DialogController::instance.get())
            dialogs->ShowDialog(DialogType::QuitGame, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    });
}

}  // namespace scenes
