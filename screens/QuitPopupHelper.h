#pragma once
// The quit popup ("QuitPopup"), opened from the pause dialog: stay resumes
// play, quit leaves the level for the map at the cost of its life. With a win
// streak at stake the first quit only shows the crate that would be lost.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"

class LifeSO;
class WinStreakConfigSO;
namespace engine {
class Button;
class Image;
}  // namespace engine

class QuitPopupHelper : public engine::Behaviour {
public:
    static constexpr const char* MENU_NAME = "QuitPopup";
    // Waited before the map loads, so the click is heard.
    static constexpr float LEAVE_DELAY = 0.1f;

    LifeSO* lifeSO = nullptr;
    engine::Ref<engine::Button> stayButton;
    engine::Ref<engine::Button> quitButton;
    WinStreakConfigSO* winStreakConfigSO = nullptr;
    // The warning that the streak's crate will be lost, and that crate.
    engine::Ref<engine::GameObject> youWillLoseHolder;
    engine::Ref<engine::Image> youWillLoseRefImage;
    bool winStreakAlreadyHandled = false;

    void Awake() override;
    void Start() override;
    void OnMenuOpened();
    // However the popup closes (stay, the back key), play resumes unless the level is being left.
    void OnMenuClosed();
    void ButtonClicked_Stay();
    void ButtonClicked_Quit();

private:
    bool quitting_ = false;
};
