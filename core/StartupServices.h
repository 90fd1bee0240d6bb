#pragma once
// What the start-up scene asks of remote configuration, analytics, the
// languages and haptics, in one place, so that each service joins here when it
// lands. Until then the remote test message never arrives, analytics events are
// only recorded (Sent) and logged, the languages are ready at once and haptics
// keep their switch.
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"

class StartupServices {
public:
    struct SentEvent {
        std::string name;
        std::vector<std::pair<std::string, std::string>> parameters;
    };

    // Remote configuration has loaded (activated) in this run.
    static bool RemoteConfigLoaded();
    // Calls `fn` when remote configuration has loaded; dropped with `owner`.
    static engine::Connection OnRemoteConfigLoaded(const engine::Object* owner, std::function<void()> fn);
    // The remote "test_message" text.
    static std::string RemoteTestMessage();

    // "User_Inventory" with the values of the preference stores.
    static void UserInventoryLogEvent(const std::string& sourceLocation);
    static void LogEvent(const std::string& name, const std::string& parameter, int value);
    // Clears the switch that holds analytics back.
    static void EnableAnalytics();
    static bool AnalyticsEnabled();
    static const std::vector<SentEvent>& Sent();
    static void Reset();

    static void SetHapticsFallbackSoftImpact();
    static void SetHapticsEnabled(bool enabled);
    static bool HapticsEnabled();
};
