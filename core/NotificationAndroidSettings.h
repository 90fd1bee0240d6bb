#pragma once
// How an Android notification looks and behaves; the enums carry the Android
// platform's own values.
#include <cstdint>
#include <string>

#include "engine/Math.h"

namespace engine {
class DataAssetReader;
}

enum class NOTIFICATION_IMPORTANCE { UNSPECIFIED = -1000, NONE = 0, MIN = 1, LOW = 2, DEFAULT = 3, HIGH = 4, MAX = 5 };
enum class NOTIFICATION_VISIBILITY { SECRET = -1, PRIVATE = 0, PUBLIC = 1 };
enum class EXPANDABLE_NOTIFICATION_TYPE { BigText = 0, BigPicture = 1 };
enum class NOTIFICATION_SOUND { RINGTONE = 1, NOTIFICATION = 2, ALARM = 4 };

struct NotificationAndroidSettings {
    NOTIFICATION_IMPORTANCE importance = NOTIFICATION_IMPORTANCE::DEFAULT;
    NOTIFICATION_VISIBILITY visibility = NOTIFICATION_VISIBILITY::PUBLIC;
    bool autoCancel = true;
    bool expandable = false;
    bool hasDuration = false;
    // Seconds the notification stays before it is withdrawn, when hasDuration.
    int64_t timeDuration = 0;
    EXPANDABLE_NOTIFICATION_TYPE expandableType = EXPANDABLE_NOTIFICATION_TYPE::BigText;
    std::string bigTextContent;
    // Images and the sound are the resource names the plugin finds them by; empty for none.
    std::string bigPicture;
    std::string largeIcon;
    std::string smallIcon;
    bool hasBackgroundImage = false;
    std::string notificationBackground;
    engine::Color titleTextColor = engine::Color::black();
    engine::Color contentTextColor = engine::Color::black();
    bool usesLedIndicatior = false;
    engine::Color ledIndicatorColor = engine::Color::white();
    bool vibrate = false;
    bool hasSound = false;
    NOTIFICATION_SOUND sound = NOTIFICATION_SOUND::NOTIFICATION;
    bool usesCustomSound = false;
    std::string soundResource;

    void Read(engine::DataAssetReader& reader);
    // Six upper-case hexadecimal digits of red, green and blue; alpha left out.
    static std::string ToRRGGBB(engine::Color color);
};
