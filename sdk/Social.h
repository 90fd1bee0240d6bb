#pragma once
// Stand-in for the social network's SDK: initialisation (completing on the main
// thread), the app-activation report and app events, which go to the social sink
// of Analytics. Calls are logged and counted so tests can read them.
#include <functional>

#include "sdk/Analytics.h"

namespace sdk {

class Social {
public:
    // Starts initialisation; `done` runs on the main thread once it has completed.
    static void Init(std::function<void()> done);
    static bool IsInitialized();
    static void ActivateApp();
    static void LogAppEvent(const AnalyticsEvent& event);

    static int activations();
    static int initCalls();
    // Back to not initialised, counters at 0.
    static void Reset();
};

}  // namespace sdk
