#pragma once
// A button that leaves for another scene: with a phase list, to the map once
// its phase is done (after a short delay) and else straight into the level;
// without one, to the map after the delay.
#include <string>

#include "core/MyButton.h"

class TutorialPhaseListSO;

class ButtonGotoScene : public MyButton {
public:
    static constexpr const char* MAP_SCENE = "Map";
    static constexpr const char* MAIN_SCENE = "Main";

    const TutorialPhaseListSO* tutorialPhaseListSO = nullptr;
    std::string phaseToCheck;
    float delayForLoadingScene = 0.5f;

    void OnButtonClick() override;

private:
    void LoadMap();
};
