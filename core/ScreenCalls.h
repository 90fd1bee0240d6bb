#pragma once
// The calls the dialogs and the rate popup make into the screens: popups by
// name, the tutorial's record and scene changes with transitions. They stand
// here as the least these callers need, in one place, so that each turns into a
// call of the screens' own service when that is in the game.
#include <string>

class ScreenCalls {
public:
    static constexpr const char* TUTORIAL_CHECKPOINTS_KEY = "TutorialCheckpoints";
    static constexpr const char* TUTORIAL_EVENTS_KEY = "TutEventsTriggered";

    // The completed tutorial phases (ids joined by "#") hold this one exactly.
    static bool TutorialPhaseCompleted(const std::string& phaseID);
    // Sends a one-time tutorial event unless this installation sent it before.
    static void LogTutorialEventOnce(const std::string& eventName);

    // Shows or hides the popup object of that name; an unknown name is only logged.
    static void OpenPopUpMenu(const std::string& name);
    static void ClosePopUpMenu(const std::string& name);

    static void LoadSceneWithTransition(const std::string& scene);
    static void LoadSceneWithTransitionAndLoadingScene(const std::string& scene);
};
