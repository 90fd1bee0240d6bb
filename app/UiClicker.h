#pragma once
// Presses a button of an open menu as a player would: found by the menu's name
// and the button object's name, then clicked through the real pointer input at
// its centre. A button that is switched off, not interactable, covered by
// another element or behind a switched-off input is not pressed; the answer
// says which, so a driver can wait or report it.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace app {

class UiClicker {
public:
    enum class Press {
        Clicked,        // the click is queued; it lands in the next two frames
        NoMenu,         // no such menu, or it is not open
        NoButton,       // the open menu has no active button of that name
        NotInteractable,
        Covered,        // another element takes the pointer at the button's centre
        InputOff,       // the scene's event system is off
    };

    // An open menu's active button named `button` anywhere under it; null when none.
    static engine::Button* FindButton(const std::string& menu, const std::string& button);
    // The first active button of that name in the scene (for buttons outside a menu).
    static engine::Button* FindButton(const std::string& button);
    // Where a pointer must go on screen to hit the object's centre.
    static engine::Vector2 ScreenCentre(engine::GameObject* element);
    // Whether a click at the element's centre reaches it, the pointer taken as a player's.
    static Press CanClick(engine::Button* button);

    static Press Click(const std::string& menu, const std::string& button);
    static Press Click(engine::Button* button);

    // The open menus of the scene, in the manager's order, and the open dialogs.
    static std::vector<std::string> OpenMenus();
    static const char* Name(Press p);
};

}  // namespace app
