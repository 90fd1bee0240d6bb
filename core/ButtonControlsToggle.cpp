/*
 * Shows the stored aiming scheme on start and writes the new one after each click.
 */
#include "core/ButtonControlsToggle.h"

#include "core/CUtils.h"

void ButtonControlsToggle::Start() {
    ToggleButtonGameObject::Start();
    SetIsOn(CUtils::ControlsType() == 1);
}
void ButtonControlsToggle::OnButtonClick() {
    ToggleButtonGameObject::OnButtonClick();
    CUtils::SetControlsType(isOn ? 1 : 0);
}
