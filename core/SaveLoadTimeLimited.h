#pragma once
// The saved state of one TimeLimited countdown: the plain preference "TL_" + id
// holds the remaining seconds, "#", and the local date and time of the save.
//
// The date and time are written "yyyy-MM-dd HH:mm:ss +hh:mm": the local clock to
// the second, whatever the player's language, with the clock's offset from UTC
// so that a change of daylight-saving time between save and load neither adds
// nor removes an hour. An entry without the offset is read on the local clock.
#include <optional>
#include <string>

#include "engine/Time.h"

class SaveLoadTimeLimited {
public:
    static constexpr const char* KEY_PREFIX = "TL_";

    std::string timerID;
    int duration = 0;  // the full length of the countdown

    SaveLoadTimeLimited(std::string timerID, int duration);

    // Out: whether nothing remains, and the remaining seconds (the saved ones less
    // the time away; the full length when there is no entry). True when an entry existed.
    bool LoadTimer(bool& timerIsFinished, int& remainingSeconds) const;
    // Writes the remaining seconds and now, and flushes the store at once.
    void SaveTimer(int refreshedDuration) const;
    void DeleteTimer() const;
    bool CheckIfTimerExists() const;
    // The saved text, when there is one.
    std::optional<std::string> Entry() const;

    std::string Key() const { return KEY_PREFIX + timerID; }

    // The saved text of a moment, and back: seconds since 1970 (UTC) of a text.
    static std::string FormatDateTime(engine::WallClock::TimePoint t);
    static std::optional<int64_t> ParseDateTime(const std::string& text);
};
