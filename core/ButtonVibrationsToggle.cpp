/*
 * Ties the switch to an encrypted preference and to the haptics engine.
 */
#include "core/ButtonVibrationsToggle.h"

#include "core/PrefKeys.h"
#include "engine/EncryptedPrefs.h"
#include "sdk/Haptics.h"

bool ButtonVibrationsToggle::IsEnabled() {
    return engine::EncryptedPrefs::GetBool(PrefKeys::VIBRATIONS_ENABLED, true);
}
void ButtonVibrationsToggle::Start() {
    ToggleButtonGameObject::Start();
    SetIsOn(IsEnabled());
    // Only the off state is applied here; when on, the haptics engine is left as it is.
    if (!isOn) sdk::Haptics::SetHapticsActive(false);
}
void ButtonVibrationsToggle::OnButtonClick() {
    ToggleButtonGameObject::OnButtonClick();
    engine::EncryptedPrefs::SetBool(PrefKeys::VIBRATIONS_ENABLED, isOn);
    sdk::Haptics::SetHapticsActive(isOn);
    // Played after haptics are switched active, so the sample is not sent to an inactive engine.
    if (isOn) sdk::Haptics::PlayPreset(sdk::Haptics::Preset::Selection);
}
