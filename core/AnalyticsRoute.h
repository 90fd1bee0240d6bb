#pragma once
// The one road by which the settings, the rate prompt and the pause dialog send
// their analytics events. It keeps what was sent (tests read it) and writes a
// log line; it hands the events on to the analytics fan-out once that is in the game.
#include <string>
#include <vector>

class AnalyticsRoute {
public:
    struct Sent {
        std::string name;
        std::string parameter;  // empty for an event without parameters
        long long value = 0;
    };
    static void LogEventNoParams(const std::string& name);
    static void LogEventNumber(const std::string& name, const std::string& parameter, long long value);

    static const std::vector<Sent>& SentEvents() { return sent_; }
    static void ClearSent() { sent_.clear(); }

private:
    static void Keep(Sent s);
    static inline std::vector<Sent> sent_;
};
