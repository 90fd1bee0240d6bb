#pragma once
// Every analytics event of the game goes through here and fans out to the cloud
// analytics, the engine's analytics service and the social network's app events
// (see sdk/Analytics.h). A switched-off sink is skipped; the others still get it.
//
//   FirebaseAnalyticsManager::Instance()->LogEvent("Level_Started", "level", "3");
//   FirebaseAnalyticsManager::Instance()->LogEventMulti("Level_Completed",
//       {{"level", 3}, {"coins_current", 120}, {"time", 41.5f}});
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/SingletonPattern.h"
#include "sdk/Analytics.h"

class FirebaseAnalyticsManager : public SingletonPattern<FirebaseAnalyticsManager> {
public:
    using Parameters = sdk::EventParameters;
    using StringParameters = std::vector<std::pair<std::string, std::string>>;

    bool firebaseAnalyticsOn = true;
    bool engineAnalyticsOn = true;
    bool logFacebookEvents = true;

    // While set every entry point drops its event with a debug line. The development
    // mode sets it; a run that never enters it sends its events.
    static inline bool disableLogsWhenTesting = false;

    void LogEventNoParams(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
    void LogEventNumber(const std::string& eventName, const std::string& paramName, std::int64_t paramValue);
    // The cloud event carries ints (widened), floats (as doubles), texts, and -1
    // for a null; other kinds are left out of it. The other sinks get every entry.
    void LogEventMulti(const std::string& eventName, const Parameters& parameters);
    void LogEventMultiString(const std::string& eventName, const StringParameters& parameters);
    // "User_Inventory": level, coins, lives, owned power-ups and boosters, stars and
    // the usage counters. Coins, stars and lives come from the scene's header when
    // `useHeaderControler` is set, else from the saved preferences (-1 when absent).
    void UserInventoryLogEvent(const std::string& sourceLocation, bool useHeaderControler);

    // The parameters the cloud sink receives for a LogEventMulti dictionary.
    static Parameters CloudParameters(const Parameters& parameters);

    void Start() override;

private:
    bool Dropped(const std::string& eventName) const;
    void Fan(const sdk::AnalyticsEvent& cloud, const sdk::AnalyticsEvent& everyone);
};
