/*
 * Fills notification assets from a data reader and flattens an Android one into the positional
 * list its plugin takes. Each Read hands the reader a field name together with the member to fill,
 * nested records are read by their own Read, and colours and optional records pass through the
 * helpers first. ToPluginArguments then works from the stored members alone and changes none of
 * them.
 */
#include "core/Notification.h"

#include <cmath>

#include <fmt/format.h>

#include "core/NotificationAndroid.h"
#include "engine/DataAssetReader.h"

namespace {
// A colour as [r, g, b] or [r, g, b, a], channels from 0 to 1.
void ReadColor(engine::DataAssetReader& reader, const char* name, engine::Color& out) {
    // The current colour seeds the list. Fewer than three channels after reading leave the colour
    // untouched, while exactly three give an opaque one: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    std::vector<float> channels = {out.r, out.g, out.b, out.a};
    reader.Field(name, channels);
    if (channels.size() >= 3) out = {channels[0], channels[1], channels[2], channels.size() > 3 ? channels[3] : 1.0f};
}

// A record the file leaves out stays as it was (absent in a new asset).
template <class T>
void ReadOptional(engine::DataAssetReader& reader, const char* name, std::optional<T>& out) {
    // The reader needs an object to fill, so a temporary starts from the stored record or a
    // default one. It is kept only if the name is present, otherwise an absent record would turn
    // into a present but blank one.
    T value = out.value_or(T{});
    reader.Field(name, value);
    if (reader.Has(name)) out = value;
}

// An absent action yields an empty string for both its text and its id. Sending the id as text
// keeps that apart from a real action whose id is 0, which yields "0".
std::string OrEmpty(const std::optional<NotificationCustomAction>& a, bool id) {
    if (!a) return "";
    return id ? std::to_string(a->IDOfAction) : a->actionBtnText;
}
}  // namespace

void NotificationClickedAction::Read(engine::DataAssetReader& reader) {
    reader.Field("scriptAttachedOnGameObject", scriptAttachedOnGameObject);
    reader.Field("functionName", functionName);
    reader.Field("parameter", parameter);
}

void NotificationCustomAction::Read(engine::DataAssetReader& reader) {
    reader.Field("actionBtnText", actionBtnText);
    reader.Field("IDOfAction", IDOfAction);
}

void Notification::Read(engine::DataAssetReader& reader) {
    reader.Field("name", name);
    reader.Field("ID", ID);
    ReadOptional(reader, "clickedAction", clickedAction);
    ReadOptional(reader, "customAction1", customAction1);
    ReadOptional(reader, "customAction2", customAction2);
    ReadOptional(reader, "customAction3", customAction3);
}

void NotificationAndroidSettings::Read(engine::DataAssetReader& reader) {
    reader.Field("importance", importance);
    reader.Field("visibility", visibility);
    reader.Field("autoCancel", autoCancel);
    reader.Field("expandable", expandable);
    reader.Field("hasDuration", hasDuration);
    reader.Field("timeDuration", timeDuration);
    reader.Field("expandableType", expandableType);
    reader.Field("bigTextContent", bigTextContent);
    reader.Field("bigPicture", bigPicture);
    reader.Field("largeIcon", largeIcon);
    reader.Field("smallIcon", smallIcon);
    reader.Field("hasBackgroundImage", hasBackgroundImage);
    reader.Field("notificationBackground", notificationBackground);
    ReadColor(reader, "titleTextColor", titleTextColor);
    ReadColor(reader, "contentTextColor", contentTextColor);
    reader.Field("usesLedIndicatior", usesLedIndicatior);
    ReadColor(reader, "ledIndicatorColor", ledIndicatorColor);
    reader.Field("vibrate", vibrate);
    reader.Field("hasSound", hasSound);
    reader.Field("sound", sound);
    reader.Field("usesCustomSound", usesCustomSound);
    reader.Field("soundResource", soundResource);
}

// Each channel is clamped to 0..1, scaled to 255 and rounded, so 0.5 gives 127.5, then 128,
// written "80". NaN and both infinities are turned into 0 first, because lround has no defined
// result for them; positive infinity therefore gives "00", not "FF".
std::string NotificationAndroidSettings::ToRRGGBB(engine::Color color) {
    auto channel = [](float c) {
        if (!std::isfinite(c)) c = 0;
        return static_cast<int>(std::lround(engine::Mathf::Clamp01(c) * 255.0f));
    };
    return fmt::format("{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b));
}

// The shared fields come from the base Read; this override adds the Android ones, with the
// settings as a nested record.
void NotificationAndroid::Read(engine::DataAssetReader& reader) {
    Notification::Read(reader);
    reader.Field("channelID", channelID);
    reader.Field("timeInSeconds", timeInSeconds);
    reader.Field("repeating", repeating);
    reader.Field("title", title);
    reader.Field("content", content);
    reader.Field("settings", settings);
}

// The plugin receives these by position, so adding, removing or reordering an entry shifts the
// meaning of those after it. Enums are sent as their integer values. A missing clickedAction
// becomes three empty strings, and each custom action takes two places, text then id. The duration
// is sent as 0 while hasDuration is off, even if timeDuration holds a value.
sdk::AndroidBridge::Arguments NotificationAndroid::ToPluginArguments() const {
    const NotificationAndroidSettings& s = settings;
    const NotificationClickedAction click = clickedAction.value_or(NotificationClickedAction{});
    return {
        ID,
        channelID,
        timeInSeconds,
        repeating,
        static_cast<int>(s.importance),
        static_cast<int>(s.visibility),
        title,
        content,
        s.expandable,
        static_cast<int>(s.expandableType),
        s.bigTextContent,
        s.bigPicture,
        s.largeIcon,
        s.smallIcon,
        s.hasBackgroundImage,
        s.notificationBackground,
        NotificationAndroidSettings::ToRRGGBB(s.titleTextColor),
        NotificationAndroidSettings::ToRRGGBB(s.contentTextColor),
        s.autoCancel,
        s.usesLedIndicatior,
        NotificationAndroidSettings::ToRRGGBB(s.ledIndicatorColor),
        s.vibrate,
        s.hasSound,
        static_cast<int>(s.sound),
        s.usesCustomSound,
        s.soundResource,
        s.hasDuration ? s.timeDuration : int64_t{0},
        click.scriptAttachedOnGameObject,
        click.functionName,
        click.parameter,
        OrEmpty(customAction1, false),
        OrEmpty(customAction1, true),
        OrEmpty(customAction2, false),
        OrEmpty(customAction2, true),
        OrEmpty(customAction3, false),
        OrEmpty(customAction3, true),
    };
}
