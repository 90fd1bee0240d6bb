#pragma once
// The notifications switch of the settings: it keeps the player's choice in
// "notifications_enabled" and, from Android 13, asks for the system's
// notification permission before it turns on.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class ButtonNotificationsToggle : public engine::Behaviour {
public:
    static constexpr const char* NOTIFICATIONS_ENABLED_KEY = "notifications_enabled";
    static constexpr const char* POST_NOTIFICATIONS = "android.permission.POST_NOTIFICATIONS";
    static constexpr int ANDROID_13_SDK = 33;

    // The shown states; one is active at a time.
    engine::Ref<engine::GameObject> on;
    engine::Ref<engine::GameObject> off;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool value);

    // The stored choice; when none is stored, from Android 13 whether the
    // permission is granted, before that on.
    static bool IsEnabled();
    static void SetEnabled(bool enabled);

    void OnButtonClick();

    void OnEnable() override;
    void Start() override;

private:
    static bool NeedsPermission();
    void TurnOnAllowed();
    bool isOn_ = false;
};
