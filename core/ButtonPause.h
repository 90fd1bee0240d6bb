#pragma once
// The level's pause button: shows the pause dialog over whatever dialog is open.
#include "core/MyButton.h"

class ButtonPause : public MyButton {
public:
    void OnButtonClick() override;
};
