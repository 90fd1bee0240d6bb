#pragma once
// The tutorial of a scene: its overlay (blocker, message box, tap to continue)
// and its controller with the scene's steps from assets/Tutorial/.
class TutorialController;

namespace scenes {

inline constexpr const char* TUTORIAL_CANVAS = "TutorialCanvas";
inline constexpr const char* TAP_TO_CONTINUE = "ButtonTapToContinue";
// Above the menus and popups, below the loading screen and the transition.
inline constexpr int TUTORIAL_ORDER = 150;
// The phase that marks a player past the first level: the start-up scene opens
// the map once it is done, and levels give coins.
inline constexpr const char* FIRST_TUTORIAL_PHASE = "Tut_Level1";

// `gameplay`: the gameplay scene's controller, started by the level; else the
// map's, started by the map-entry chain.
TutorialController* AddTutorial(bool gameplay, const char* stepsPath);

}  // namespace scenes
