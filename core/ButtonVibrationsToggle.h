#pragma once
#include "core/ToggleButtonGameObject.h"

// The haptics switch: "vibrations_enabled"; turning it on plays one "Selection".
class ButtonVibrationsToggle : public ToggleButtonGameObject {
public:
    // The stored switch, on by default.
    static bool IsEnabled();
    void Start() override;
    void OnButtonClick() override;
};
