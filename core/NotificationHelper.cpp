/*
 * On each pause change, walks the three reminders and passes them to NotificationManager, skipping
 * unset ones; cancelling goes by id.
 */
#include "core/NotificationHelper.h"

#include "core/NotificationManager.h"

void NotificationHelper::OnApplicationPause(bool paused) {
    NotificationManager* manager = NotificationManager::Instance();
    for (const Notification* n : {notification24h, notification48h, notification96h}) {
        if (!n) continue;
        if (paused)
            manager->SetNotification(n);
        else
            manager->CancelNotification(n);
    }
}
