#pragma once
// The gameplay scene's footer of power-ups (bomb, colour bomb, freeze), the
// aiming banner "PowerUpClickedUIHolder" with the footer's blocking overlay, and
// the content of the in-level buy popup, as programmer art.
namespace scenes {

inline constexpr const char* BUY_POPUP_CONTENT = "Menus/BuyPowerUpGameplayContent";

// The buy popup's content and bindings, named by the scene's menu file.
void RegisterFooterTemplates();
void AddFooter();

}  // namespace scenes
