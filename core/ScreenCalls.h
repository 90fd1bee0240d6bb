#pragma once
// The calls the dialogs and the rate popup make into the screens: popups by
// name and scene changes with transitions. They stand here as the least these
// callers need, in one place, so that each turns into a call of the screens' own
// service (the menu manager, the scene controller) when that is in the game.
#include <string>

class ScreenCalls {
public:
    // Shows or hides the popup object of that name; an unknown name is only logged.
    static void OpenPopUpMenu(const std::string& name);
    static void ClosePopUpMenu(const std::string& name);

    static void LoadSceneWithTransition(const std::string& scene);
    static void LoadSceneWithTransitionAndLoadingScene(const std::string& scene);
};
