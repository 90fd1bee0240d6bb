/*
 * Keeps a countdown running across the time the game is closed, by saving the remaining seconds
 * with the moment of the save. SaveTimer joins the two with '#', and LoadTimer splits them, turns
 * the moment into UTC seconds and takes the time passed since off the saved amount. FormatDateTime
 * and ParseDateTime are two halves of one text format and must change together.
 */
#include "core/SaveLoadTimeLimited.h"

#include <charconv>
#include <cstdio>
#include <ctime>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {
// Logged when the saved moment lies after the current clock.
constexpr const char* CLOCK_MOVED_BACK =
    "[SAVE LOAD TIME LIMITED] NEKO JE MRKAO VREME, TJ. POMERIO GA JE UNAPRED PA GA JE VRATIO UNAZAD";

// The whole text must be one int: "12x", an empty text and a number too large for int give no
// value, while "-5" is accepted.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}
}  // namespace

SaveLoadTimeLimited::SaveLoadTimeLimited(std::string id, int fullDuration)
    : timerID(std::move(id)), duration(fullDuration) {}

std::string SaveLoadTimeLimited::FormatDateTime(engine::WallClock::TimePoint t) {
    std::tm local = engine::WallClock::ToLocal(t);
    long offset = local.tm_gmtoff / 60;
    char sign = offset < 0 ? '-' : '+';
    // The sign is split off first, or both parts would carry it: -210 minutes must print as
    // -03:30, but -210 / 60 and -210 % 60 give -3 and -30.
    if (offset < 0) offset = -offset;
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} {}{:02}:{:02}", local.tm_year + 1900,
                       local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, sign,
                       offset / 60, offset % 60);
}

std::optional<int64_t> SaveLoadTimeLimited::ParseDateTime(const std::string& text) {
    std::tm t{};
    char sign = 0;
    int offH = 0, offM = 0, used = 0;
    // The %n fields do not count in n, so a text without offset gives 6 and a full one 9. The
    // first %n marks the end of the seconds and the second overwrites it after the offset;
    // comparing used with the length refuses trailing text.
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n %c%2d:%2d%n", &t.tm_year, &t.tm_mon,
                        &t.tm_mday, &t.tm_hour, &t.tm_min, &t.tm_sec, &used, &sign, &offH, &offM, &used);
    bool withOffset = n == 9 && (sign == '+' || sign == '-') && offH <= 14 && offM < 60;
    if ((n != 6 && !withOffset) || static_cast<size_t>(used) != text.size()) return std::nullopt;
    if (t.tm_mon < 1 || t.tm_mon > 12 || t.tm_mday < 1 || t.tm_mday > 31 || t.tm_hour > 23 || t.tm_min > 59 ||
        t.tm_sec > 60 || t.tm_year < 1900)
        return std::nullopt;
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    int64_t asUtc = timegm(&t);
    // Local time minus its offset is UTC: 12:00:00 +02:00 becomes 10:00:00, and with -02:00 it
    // becomes 14:00:00.
    if (withOffset) return asUtc - (sign == '-' ? -1 : 1) * (offH * 3600 + offM * 60);
    // No offset: a moment on the local clock, as the local clock reads now.
    std::time_t guess = static_cast<std::time_t>(asUtc);
    std::tm probe{};
    localtime_r(&guess, &probe);
    return asUtc - probe.tm_gmtoff;
}

bool SaveLoadTimeLimited::LoadTimer(bool& timerIsFinished, int& remainingSeconds) const {
    // Set before any return, so a missing or unreadable entry leaves a full, unfinished countdown.
    timerIsFinished = false;
    remainingSeconds = duration;
    if (!PlayerPrefs::HasKey(Key())) return false;

    std::string text = PlayerPrefs::GetString(Key());
    size_t hash = text.find('#');
    std::optional<int> saved =
        hash == std::string::npos ? std::nullopt : ParseInt(std::string_view(text).substr(0, hash));
    std::optional<int64_t> then =
        hash == std::string::npos ? std::nullopt : ParseDateTime(text.substr(hash + 1));
    if (!saved || !then) {
        // Nothing to resume from: a fresh countdown, and the broken entry goes.
        engine::Log::Error(
            fmt::format("[SAVE LOAD TIME LIMITED] The saved countdown '{}' cannot be read (\"{}\"); it "
                        "starts again from its full length",
                        Key(), text));
        // With the entry gone, the next load takes the no-entry path instead of logging the error
        // again.
        PlayerPrefs::DeleteKey(Key());
        return false;
    }
    // Now as the text would carry it: whole seconds.
    int64_t now =
        std::chrono::floor<std::chrono::seconds>(engine::WallClock::Now()).time_since_epoch().count();
    int64_t elapsed = now - *then;
    if (elapsed < 0) {
        engine::Log::Error(CLOCK_MOVED_BACK);
        // A clock set back counts as no time away, or the countdown would grow beyond the saved
        // seconds.
        elapsed = 0;
    }
    // With 300 saved, 120 seconds away leave 180, and 400 leave -100, which counts as finished and
    // is handed out as it is.
    int64_t remaining = static_cast<int64_t>(*saved) - elapsed;
    // Only the lower end needs a limit before the cast: elapsed is not negative here, so remaining
    // cannot exceed the saved int.
    if (remaining < INT32_MIN) remaining = INT32_MIN;
    remainingSeconds = static_cast<int>(remaining);
    timerIsFinished = remainingSeconds <= 0;
    return true;
}

void SaveLoadTimeLimited::SaveTimer(int refreshedDuration) const {
    PlayerPrefs::SetString(
        Key(), std::to_string(refreshedDuration) + "#" + FormatDateTime(engine::WallClock::Now()));
    PlayerPrefs::Save();
}

void SaveLoadTimeLimited::DeleteTimer() const {
    PlayerPrefs::DeleteKey(Key());
}

bool SaveLoadTimeLimited::CheckIfTimerExists() const {
    return PlayerPrefs::HasKey(Key());
}

std::optional<std::string> SaveLoadTimeLimited::Entry() const {
    if (!PlayerPrefs::HasKey(Key())) return std::nullopt;
    return PlayerPrefs::GetString(Key());
}
