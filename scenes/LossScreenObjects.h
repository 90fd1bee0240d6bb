#pragma once
// The gameplay scene's screens of a lost level as programmer art: the content
// of the level-failed popup (title, goal rows, booster slots, streak crate,
// try-again offer), of the lose screen and of the quit popup, the components
// and handlers their menu files name, and the lose-screen offers' object.
namespace scenes {

inline constexpr const char* LEVEL_FAILED_CONTENT = "Menus/LevelFailedContent";
inline constexpr const char* LOSE_SCREEN_CONTENT = "Menus/LoseScreenContent";
inline constexpr const char* QUIT_POPUP_CONTENT = "Menus/QuitPopupContent";

void RegisterLossScreenTemplates();
// The scene's OnLoseOffersController, which the level-failed popup finds.
void AddLoseOffers();

}  // namespace scenes
