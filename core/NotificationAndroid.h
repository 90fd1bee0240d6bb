#pragma once
// The one kind of notification that can be scheduled: its channel, delay,
// texts (shown as stored) and settings.
#include <cstdint>
#include <string>

#include "core/Notification.h"
#include "core/NotificationAndroidSettings.h"
#include "sdk/AndroidBridge.h"

class NotificationAndroid : public Notification {
public:
    std::string channelID = "Default";
    // The delay from now; owners set it before scheduling.
    int64_t timeInSeconds = 0;
    bool repeating = false;
    std::string title;
    std::string content;
    NotificationAndroidSettings settings;

    void Read(engine::DataAssetReader& reader) override;
    // The 36 arguments of the plugin's "SetNotification", in its order.
    sdk::AndroidBridge::Arguments ToPluginArguments() const;
};
