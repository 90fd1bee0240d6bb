/*
 * Declares the start and click overrides that tie the switch to its setting.
 */
#pragma once
#include "core/ToggleButtonGameObject.h"

// The sound-effects switch: "sound_enabled".
class ButtonSoundToggle : public ToggleButtonGameObject {
public:
    void Start() override;
    void OnButtonClick() override;
};
