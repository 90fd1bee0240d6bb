#pragma once
// The gameplay scene's footer of power-ups (bomb, colour bomb, freeze), the
// aiming banner "PowerUpClickedUIHolder" with the footer's blocking overlay, and
// the in-level buy popup, as programmer art.
class MenuManager;

namespace scenes {

void AddFooter(MenuManager& menus);

}  // namespace scenes
