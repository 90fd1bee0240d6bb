#pragma once
// The notifications switch of the settings: it keeps the player's choice in
// "notifications_enabled" and, from Android 13, asks for the system's
// notification permission before it turns on.
#include "core/ToggleButtonGameObject.h"

class ButtonNotificationsToggle : public ToggleButtonGameObject {
public:
    static constexpr const char* NOTIFICATIONS_ENABLED_KEY = "notifications_enabled";
    static constexpr const char* POST_NOTIFICATIONS = "android.permission.POST_NOTIFICATIONS";
    static constexpr int ANDROID_13_SDK = 33;

    // The stored choice; when none is stored, from Android 13 whether the
    // permission is granted, before that on.
    static bool IsEnabled();
    static void SetEnabled(bool enabled);

    void OnButtonClick() override;

    void OnEnable() override;
    void Start() override;

private:
    static bool NeedsPermission();
    void TurnOnAllowed();
};
