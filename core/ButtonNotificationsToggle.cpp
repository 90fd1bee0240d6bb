/*
 * Keeps three things in step: the switch on screen, the stored choice and the notification
 * manager's allowed flag. Start copies the stored or derived state to the switch and the manager.
 * A click flips all three when no permission is missing, and otherwise asks the system and waits
 * for its callback.
 */
#include "core/ButtonNotificationsToggle.h"

#include "core/CUtils.h"
#include "core/NotificationManager.h"
#include "core/SoundManager.h"
#include "engine/PlayerPrefs.h"
#include "sdk/AndroidBridge.h"

using engine::PlayerPrefs;
using sdk::AndroidBridge;

bool ButtonNotificationsToggle::NeedsPermission() {
    return CUtils::GetSDKLevel() >= ANDROID_13_SDK;
}

bool ButtonNotificationsToggle::IsEnabled() {
    // A stored choice wins without a look at the permission. With nothing stored, API level 34
    // without the permission gives false, while level 30 gives true.
    if (PlayerPrefs::HasKey(NOTIFICATIONS_ENABLED_KEY)) return PlayerPrefs::GetInt(NOTIFICATIONS_ENABLED_KEY) == 1;
    return NeedsPermission() ? AndroidBridge::HasPermission(POST_NOTIFICATIONS) : true;
}

void ButtonNotificationsToggle::SetEnabled(bool enabled) {
    PlayerPrefs::SetInt(NOTIFICATIONS_ENABLED_KEY, enabled ? 1 : 0);
    PlayerPrefs::Save();
}

void ButtonNotificationsToggle::TurnOnAllowed() {
    SetIsOn(true);
    NotificationManager::Instance()->SetNotificationsAllowed(true);
    SetEnabled(true);
}

void ButtonNotificationsToggle::OnEnable() {
    // A permission granted while no choice is stored counts as a yes; a stored choice, even off,
    // is left alone.
    if (NeedsPermission() && AndroidBridge::HasPermission(POST_NOTIFICATIONS) &&
        !PlayerPrefs::HasKey(NOTIFICATIONS_ENABLED_KEY))
        TurnOnAllowed();
}

void ButtonNotificationsToggle::Start() {
    ToggleButtonGameObject::Start();
    SetIsOn(IsEnabled());
    NotificationManager::Instance()->SetNotificationsAllowed(isOn);
}

void ButtonNotificationsToggle::OnButtonClick() {
    // The effects' click, not the base button's sound.
    SoundManager::PlaySound(Sounds::BUTTON_CLICK);
    if (!NeedsPermission() || AndroidBridge::HasPermission(POST_NOTIFICATIONS)) {
        SetIsOn(!isOn);
        SetEnabled(isOn);
        NotificationManager::Instance()->SetNotificationsAllowed(isOn);
        // Clearing the allowed flag is followed by cancelling the notifications already set up.
        if (!isOn) NotificationManager::Instance()->CancelAllNotifications();
        return;
    }
    // The system's answer decides, however long the player takes over the dialog.
    engine::Ref<ButtonNotificationsToggle> self(this);
    // A refusal changes nothing, and the Ref covers a button destroyed while the dialog was open.
    AndroidBridge::RequestPermission(POST_NOTIFICATIONS, [self](bool granted) {
        if (granted && self) self->TurnOnAllowed();
    });
}
