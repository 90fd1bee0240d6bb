/*
 * Turns schedule and cancel requests into static calls on the Android plugin. Every schedule
 * request ends in the pointer overload of SetNotification, which checks the switch and the asset's
 * kind, and every cancel ends in CancelNotificationWithID. Lookups by id or name scan
 * listOfNotifications and act on each match. The allowed flag starts false, so nothing is
 * scheduled until Awake or SetNotificationsAllowed sets it.
 */
#include "core/NotificationManager.h"

#include "core/ButtonNotificationsToggle.h"
#include "core/NotificationAndroid.h"
#include "engine/Log.h"
#include "engine/PlatformMessages.h"
#include "sdk/NotificationsPlugin.h"

using engine::Log;

namespace {
constexpr const char* PLUGIN_CLASS = sdk::NotificationsPlugin::CLASS_NAME;
}

void NotificationManager::Awake() {
    SingletonPattern::Awake();  // the object takes the class name, OBJECT_NAME
    // A duplicate stops here, so it does not listen for the plugin's callbacks beside the real
    // instance.
    if (!IsTheInstance()) return;
    // The switch's stored state, so that a run without a settings switch still
    // schedules what the player allowed; the switch keeps it up to date.
    notificationsAllowed_ = ButtonNotificationsToggle::IsEnabled();
    engine::PlatformMessages::Listen(this, "ActionReturnedSuccesfully",
                                     [this](const std::string& m) { ActionReturnedSuccesfully(m); });
    engine::PlatformMessages::Listen(this, "CustomActionCallBack",
                                     [this](const std::string& m) { CustomActionCallBack(m); });
}

// The request is logged before the switch is checked, so a log entry here does not mean the
// notification was scheduled; the later "scheduling" entry marks one that passed the checks.
void NotificationManager::SetNotification(const Notification* notification) {
    if (!notification) {
        Log::Warning("[notifications] SetNotification without a notification");
        return;
    }
    Log::Info(fmt::format("[notifications] SetNotification '{}' (id {})", notification->name, notification->ID));
    if (!notificationsAllowed_) return;
    // Only NotificationAndroid can build the plugin's arguments, so another kind of asset is
    // refused with a warning.
    const auto* android = dynamic_cast<const NotificationAndroid*>(notification);
    if (!android) {
        Log::Warning(fmt::format("[notifications] '{}' is not an Android notification; not scheduled",
                                 notification->name));
        return;
    }
    Log::Info(fmt::format("[notifications] scheduling \"{}\"", android->title));
    // A failed call is only logged; the caller gets no result and nothing is retried.
    if (!sdk::AndroidBridge::CallStatic(PLUGIN_CLASS, "SetNotification", android->ToPluginArguments()))
        Log::Error(ERROR_CONTACTING_ANDROID);
}

// The scan does not stop at the first hit, so assets sharing an id are all submitted. An unknown
// id does nothing.
void NotificationManager::SetNotification(int id) {
    for (const Notification* n : listOfNotifications)
        if (n && n->ID == id) SetNotification(n);
}

void NotificationManager::SetNotification(const std::string& name) {
    for (const Notification* n : listOfNotifications)
        if (n && n->name == name) SetNotification(n);
}

// The switch is deliberately not consulted, so a notification scheduled earlier can still be
// withdrawn after the player turns notifications off.
void NotificationManager::CancelNotificationWithID(int id) {
    if (!sdk::AndroidBridge::CallStatic(PLUGIN_CLASS, "CancelNotification", {id}))
        Log::Error(ERROR_CONTACTING_ANDROID);
}

void NotificationManager::CancelNotification(const Notification* notification) {
    if (notification) CancelNotificationWithID(notification->ID);
}

void NotificationManager::CancelNotification(const std::string& name) {
    for (const Notification* n : listOfNotifications)
        if (n && n->name == name) CancelNotificationWithID(n->ID);
}

void NotificationManager::CancelAllNotifications() {
    for (const Notification* n : listOfNotifications)
        if (n) CancelNotificationWithID(n->ID);
}

// With notifications switched off, the cancel still goes through and the schedule is dropped, so
// this then only clears the listed assets.
void NotificationManager::SetAllNotification() {
    for (const Notification* n : listOfNotifications) {
        if (!n) continue;
        CancelNotificationWithID(n->ID);
        SetNotification(n);
    }
}

// Splits the message at its first two '#' signs. The third part takes the rest, so "A#B#c#d" gives
// "A", "B" and "c#d". With fewer signs, the parts not reached stay empty.
void NotificationManager::ActionReturnedSuccesfully(const std::string& message) {
    NotificationClickedAction action;
    std::string* parts[] = {&action.scriptAttachedOnGameObject, &action.functionName, &action.parameter};
    size_t from = 0;
    for (int i = 0; i < 3; ++i) {
        size_t hash = i < 2 ? message.find('#', from) : std::string::npos;
        *parts[i] = message.substr(from, hash == std::string::npos ? std::string::npos : hash - from);
        if (hash == std::string::npos) break;
        from = hash + 1;
    }
    Log::Info(fmt::format("[notifications] tapped: object '{}', function '{}', parameter '{}'",
                          action.scriptAttachedOnGameObject, action.functionName, action.parameter));
}

void NotificationManager::CustomActionCallBack(const std::string& id) {
    Log::Info(fmt::format("[notifications] action button {}", id));
}
