#pragma once
// Schedules and cancels local notifications through the Android notifications
// plugin. Nothing is scheduled while NotificationsAllowed is false; cancels
// always go through. The plugin's callbacks arrive as platform messages to the
// object "NotificationManager".
#include <string>
#include <vector>

#include "core/Notification.h"
#include "core/SingletonPattern.h"

class NotificationManager : public SingletonPattern<NotificationManager> {
public:
    static constexpr const char* OBJECT_NAME = "NotificationManager";
    static constexpr const char* ERROR_CONTACTING_ANDROID = "Error Contacting Android!";

    // The assets that can be addressed by id or name and that cancelling all covers.
    std::vector<const Notification*> listOfNotifications;

    bool NotificationsAllowed() const { return notificationsAllowed_; }
    // Only the notifications switch sets it.
    void SetNotificationsAllowed(bool allowed) { notificationsAllowed_ = allowed; }

    void SetNotification(const Notification* notification);
    void SetNotification(int id);
    void SetNotification(const std::string& name);
    void CancelNotificationWithID(int id);
    void CancelNotification(const Notification* notification);
    void CancelNotification(const std::string& name);
    void CancelAllNotifications();
    // Cancels, then schedules, every listed asset.
    void SetAllNotification();
    void SetFixedNotifications() {}

    // Plugin callbacks: logged, never acted on.
    void ActionReturnedSuccesfully(const std::string& message);
    void CustomActionCallBack(const std::string& id);

    void Awake() override;

private:
    bool notificationsAllowed_ = false;
};
