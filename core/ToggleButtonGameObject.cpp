/*
 * SetIsOn and a click both change isOn first and then let UpdateButtons match the two objects to
 * it.
 */
#include "core/ToggleButtonGameObject.h"

void ToggleButtonGameObject::SetIsOn(bool value) {
    isOn = value;
    UpdateButtons();
}

void ToggleButtonGameObject::UpdateButtons() {
    if (on) on->SetActive(isOn);
    if (off) off->SetActive(!isOn);
}

void ToggleButtonGameObject::OnButtonClick() {
    MyButton::OnButtonClick();
    isOn = !isOn;
    UpdateButtons();
}
