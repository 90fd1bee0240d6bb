#pragma once
// Stand-in for the Android notifications plugin: its static methods
// "SetNotification" (36 arguments) and "CancelNotification" (the id) keep the
// notifications the phone would hold in a schedule file of the save folder,
// notifications.json, that a maintainer can read:
//
//   { "notifications": [ { "id": 7, "channel": "Default", "title": "...",
//       "content": "...", "delaySeconds": 86400, "repeating": false,
//       "scheduledAt": "2026-12-27 19:50:00", "fireAt": "2026-12-28 19:50:00",
//       "arguments": [ 7, "Default", 86400, false, ... ] } ] }
//
// Scheduling an id again replaces it, as the phone does.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sdk/AndroidBridge.h"

namespace sdk {

class NotificationsPlugin {
public:
    static constexpr const char* CLASS_NAME = "com.orbchain.notifications.LocalNotifications";
    static constexpr const char* SCHEDULE_FILE = "notifications.json";
    static constexpr size_t SET_ARGUMENT_COUNT = 36;

    struct Scheduled {
        int id = 0;
        std::string channel;
        std::string title;
        std::string content;
        int64_t delaySeconds = 0;
        bool repeating = false;
        std::string scheduledAt;
        std::string fireAt;
        AndroidBridge::Arguments arguments;
    };

    // Registers the plugin's methods with the bridge (done by the bridge itself).
    static void Install();
    static std::filesystem::path SchedulePath();
    // The notifications the schedule file holds, in scheduling order.
    static std::vector<Scheduled> Read();
    static std::optional<Scheduled> Find(int id);

private:
    static bool SetNotification(const AndroidBridge::Arguments& args);
    static bool CancelNotification(const AndroidBridge::Arguments& args);
    static bool Write(const std::vector<Scheduled>& notifications);
};

}  // namespace sdk
