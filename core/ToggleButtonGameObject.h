#pragma once
// An on/off switch made of two child objects, one shown at a time. A click
// flips it; the settings switches derive from it and store the new value.
#include "core/MyButton.h"
#include "engine/GameObject.h"

class ToggleButtonGameObject : public MyButton {
public:
    engine::Ref<engine::GameObject> on;
    engine::Ref<engine::GameObject> off;
    bool isOn = false;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void UpdateButtons();
    void OnButtonClick() override;
};
