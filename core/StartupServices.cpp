/*
 * Keeps the switches, the sent events and the remote configuration event in state that lasts for
 * the whole run. Both logging calls build a SentEvent and pass it to Send, which either drops it
 * or logs it and adds it to the list that Sent returns. EnableAnalytics therefore has to come
 * before the events that should be recorded, and Reset puts the starting state back.
 */
#include "core/StartupServices.h"

#include <fmt/format.h>

#include "engine/EncryptedPrefs.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "level/LevelController.h"

namespace {
// A function-local static is built on first use, so the list is ready even for a call made during
// static initialisation.
std::vector<StartupServices::SentEvent>& SentEvents() {
    static std::vector<StartupServices::SentEvent> sent;
    return sent;
}
bool analyticsHeldBack = true;
bool hapticsOn = true;
engine::Event<> remoteConfigLoaded;

void Send(StartupServices::SentEvent e) {
    // Held back means dropped: nothing is queued, so enabling analytics later does not bring the
    // event back.
    if (analyticsHeldBack) {
        engine::Log::Info(fmt::format("[analytics] {} held back while testing", e.name));
        return;
    }
    std::string line = "[analytics] " + e.name;
    for (auto& [k, v] : e.parameters)
        line += fmt::format(" {}={}", k, v);
    engine::Log::Info(line);
    // Moved last, because the log line above still reads the name and parameters.
    SentEvents().push_back(std::move(e));
}
}  // namespace

bool StartupServices::RemoteConfigLoaded() {
    return false;
}

engine::Connection StartupServices::OnRemoteConfigLoaded(const engine::Object* owner, std::function<void()> fn) {
    return remoteConfigLoaded.Connect(owner, [fn = std::move(fn)] { fn(); });
}

std::string StartupServices::RemoteTestMessage() {
    return "";
}

void StartupServices::UserInventoryLogEvent(const std::string& sourceLocation) {
    using engine::EncryptedPrefs;
    using engine::PlayerPrefs;
    // The default of -1 tells a key that was never stored from a stored 0.
    auto plain = [](const char* key) { return std::to_string(PlayerPrefs::GetInt(key, -1)); };
    auto sealed = [](const char* key) { return std::to_string(EncryptedPrefs::GetInt(key, -1)); };
    Send({"User_Inventory",
          {{"level", std::to_string(LevelController::GetCurrentLevel())},
           {"coins_current", plain("TotalCoins")},
           {"lives_current", plain("LifeAmount")},
           {"bomb_current", sealed("booster_1_number")},
           {"freeze_current", sealed("booster_7_number")},
           {"color_bomb_current", sealed("booster_6_number")},
           {"source_location", sourceLocation}}});
}

void StartupServices::LogEvent(const std::string& name, const std::string& parameter, int value) {
    Send({name, {{parameter, std::to_string(value)}}});
}

void StartupServices::EnableAnalytics() {
    analyticsHeldBack = false;
}

bool StartupServices::AnalyticsEnabled() {
    return !analyticsHeldBack;
}

const std::vector<StartupServices::SentEvent>& StartupServices::Sent() {
    // This is the live list, not a copy: later events appear in it, and Reset empties it.
    return SentEvents();
}

void StartupServices::Reset() {
    SentEvents().clear();
    analyticsHeldBack = true;
    hapticsOn = true;
    // Drops the subscribers too, so whoever still wants the event must connect again after a
    // reset.
    remoteConfigLoaded.Clear();
}

void StartupServices::SetHapticsFallbackSoftImpact() {}

void StartupServices::SetHapticsEnabled(bool enabled) {
    hapticsOn = enabled;
}

bool StartupServices::HapticsEnabled() {
    return hapticsOn;
}
