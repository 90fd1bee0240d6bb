#pragma once
// The menus the level opens by name, as plain panels until the screens are
// built: the menu's name and one button per answer the level expects.
class MenuManager;

namespace scenes {

// Adds the menu manager and the level's menus (all closed) to the scene.
MenuManager* BuildPlaceholderMenus();

}  // namespace scenes
