#pragma once
// The game's names for the menu files (assets/Menus/): the components a menu's
// object carries and the handlers its buttons and events call.
namespace scenes {

// Registers every name once; later calls do nothing.
void RegisterMenuHandlers();

}  // namespace scenes
