#pragma once
#include "core/ToggleButtonGameObject.h"

// The aiming scheme: on for scheme 1 (the default), off for 0.
class ButtonControlsToggle : public ToggleButtonGameObject {
public:
    void Start() override;
    void OnButtonClick() override;
};
