/*
 * Shows the stored sound setting on start and passes each click's new state to Sound.
 */
#include "core/ButtonSoundToggle.h"

#include "core/Sound.h"

void ButtonSoundToggle::Start() {
    ToggleButtonGameObject::Start();
    SetIsOn(Sound::IsEnabled());
}
void ButtonSoundToggle::OnButtonClick() {
    ToggleButtonGameObject::OnButtonClick();
    Sound::SetEnabled(isOn);
}
