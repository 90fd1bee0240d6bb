/*
 * Shows the stored music setting on start and passes each click's new state to Music.
 */
#include "core/ButtonMusicToggle.h"

#include "core/Music.h"

void ButtonMusicToggle::Start() {
    ToggleButtonGameObject::Start();
    SetIsOn(Music::IsEnabled());
}
void ButtonMusicToggle::OnButtonClick() {
    ToggleButtonGameObject::OnButtonClick();
    Music::SetEnabled(isOn, true);
}
