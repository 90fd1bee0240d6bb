#pragma once
// A button that opens a menu by name: a popup over what is shown, or a screen
// in place of the current one.
#include <string>

#include "core/MyButton.h"

class ButtonOpenMenu : public MyButton {
public:
    std::string menuToOpen;
    int percentOnDepartingToOpen = 100;
    bool shouldOpenPopup = false;  // set at start from the name

    void Start() override;
    void OnButtonClick() override;
};
