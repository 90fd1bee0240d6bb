#pragma once
// The level's analytics events. Every event of level play goes through these
// two calls, which keep the events of the run in order (the automatic player
// prints them) and hand them on to the game's analytics.
#include <string>
#include <utility>
#include <vector>

class LevelAnalytics {
public:
    using Parameters = std::vector<std::pair<std::string, int>>;
    using TextParameters = std::vector<std::pair<std::string, std::string>>;
    struct Event {
        std::string name;
        Parameters parameters;
        TextParameters texts;
    };

    static void LogEventMulti(const std::string& eventName, const Parameters& parameters);
    // An event with text parameters besides the whole numbers ("booster_name", "power_name").
    static void LogEventMulti(const std::string& eventName, const Parameters& parameters,
                              const TextParameters& texts);
    // "User_Inventory" with its source.
    static void UserInventoryLogEvent(const std::string& sourceLocation);

    static const std::vector<Event>& Recorded() { return recorded_; }
    static void ClearRecorded() { recorded_.clear(); }

private:
    static inline std::vector<Event> recorded_;
};
