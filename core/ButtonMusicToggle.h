#pragma once
#include "core/ToggleButtonGameObject.h"

// The music switch: "music_enabled".
class ButtonMusicToggle : public ToggleButtonGameObject {
public:
    void Start() override;
    void OnButtonClick() override;
};
