#pragma once
// A button that opens the game's store page and counts the game as rated.
#include "core/MyButton.h"

class ButtonRate : public MyButton {
public:
    void OnButtonClick() override;
};
