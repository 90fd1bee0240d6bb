/*
 * Keeps the initialisation flag and call counters in one shared state and forwards app events to
 * Analytics. Init counts the call at once but sets the flag later, in a main-thread task.
 */
#include "sdk/Social.h"

#include "engine/Log.h"
#include "engine/MainThread.h"

namespace sdk {

namespace {
struct State {
    bool initialized = false;
    int activations = 0;
    int initCalls = 0;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void Social::Init(std::function<void()> done) {
    ++state().initCalls;
    engine::Log::Info("[Social] initialising");
    // The flag is set before `done`, so the callback already sees IsInitialized as true; an empty
    // `done` is accepted.
    engine::PostToMainThread([done = std::move(done)] {
        state().initialized = true;
        if (done) done();
    });
}

bool Social::IsInitialized() { return state().initialized; }

void Social::ActivateApp() {
    ++state().activations;
    engine::Log::Info("[Social] app activated");
}

void Social::LogAppEvent(const AnalyticsEvent& event) { Analytics::Social().Send(event); }

int Social::activations() { return state().activations; }
int Social::initCalls() { return state().initCalls; }
void Social::Reset() { state() = {}; }

}  // namespace sdk
