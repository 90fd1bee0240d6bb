/*
 * Keeps the tracking flags in one shared state and logs each change. Tracking is on only when it
 * was started and is not stopped, so resuming before any start leaves it off.
 */
#include "sdk/Attribution.h"

#include "engine/Log.h"

namespace sdk {

namespace {
struct State {
    bool started = false;
    bool stopped = false;
    bool cloudReady = false;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void Attribution::StartTracking() {
    state().started = true;
    // A start overrides an earlier stop: StopTracking(true) followed by StartTracking leaves
    // IsTracking true.
    state().stopped = false;
    engine::Log::Info("[Attribution] tracking started");
}

void Attribution::StopTracking(bool stop) {
    state().stopped = stop;
    engine::Log::Info(stop ? "[Attribution] tracking stopped" : "[Attribution] tracking resumed");
}

bool Attribution::IsStarted() { return state().started; }
bool Attribution::IsTracking() { return state().started && !state().stopped; }

void Attribution::OnCloudServicesReady() {
    state().cloudReady = true;
    engine::Log::Info("[Attribution] cloud services ready; listening for the messaging token");
}
bool Attribution::cloudReady() { return state().cloudReady; }
// Clears the cloud flag too, not just the tracking ones.
void Attribution::Reset() { state() = {}; }

}  // namespace sdk
