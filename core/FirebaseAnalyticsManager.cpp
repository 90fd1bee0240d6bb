/*
 * Sends analytics events to up to three receivers: the cloud service, the engine's service and the
 * social SDK. Each LogEvent method first asks Dropped, then builds an event and passes it to Fan,
 * which sends it wherever the matching switch is on. Only LogEventMulti gives the cloud a
 * different parameter list from the others. UserInventoryLogEvent collects a snapshot of the
 * player's state and goes out through LogEventMulti.
 */
#include "core/FirebaseAnalyticsManager.h"

#include <fmt/format.h>

#include "core/IntVariable.h"
#include "data/AppStateData.h"
#include "engine/Application.h"
#include "engine/EncryptedPrefs.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "level/LevelController.h"
#include "screens/HeaderController.h"
#include "sdk/Social.h"

using engine::EncryptedPrefs;
using engine::PlayerPrefs;

namespace {

// Gives one log line, such as "User_Inventory level=3 coins_current=50".
std::string Describe(const sdk::AnalyticsEvent& e) {
    std::string text = e.name;
    for (auto& [name, value] : e.parameters) text += fmt::format(" {}={}", name, sdk::EventValueText(value));
    return text;
}

// A missing key gives -1, which tells a value never saved apart from a saved 0.
int PlainOrMinusOne(const char* key) { return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key) : -1; }
int SealedOrMinusOne(const char* key) { return EncryptedPrefs::HasKey(key) ? EncryptedPrefs::GetInt(key) : -1; }

}  // namespace

void FirebaseAnalyticsManager::Start() {
    engine::Log::Info("[Analytics] engine analytics user id: " + sdk::Analytics::EngineUserId());
}

// True means the caller must stop; the log line then stands in for the event.
bool FirebaseAnalyticsManager::Dropped(const std::string& eventName) const {
    if (!disableLogsWhenTesting) return false;
    engine::Log::Info(fmt::format("[Analytics] {} not sent: events are not sent while testing", eventName));
    return true;
}

// The three switches are independent, and the log line is written for the cloud copy alone.
void FirebaseAnalyticsManager::Fan(const sdk::AnalyticsEvent& cloud, const sdk::AnalyticsEvent& everyone) {
    if (firebaseAnalyticsOn) {
        engine::Log::Info("[Analytics] " + Describe(cloud));
        sdk::Analytics::Cloud().Send(cloud);
    }
    if (engineAnalyticsOn) sdk::Analytics::EngineService().Send(everyone);
    if (logFacebookEvents) sdk::Social::LogAppEvent(everyone);
}

void FirebaseAnalyticsManager::LogEventNoParams(const std::string& eventName) {
    if (Dropped(eventName)) return;
    sdk::AnalyticsEvent e{eventName, {}};
    Fan(e, e);
}

void FirebaseAnalyticsManager::LogEvent(const std::string& eventName, const std::string& paramName,
                                        const std::string& paramValue) {
    if (Dropped(eventName)) return;
    sdk::AnalyticsEvent e{eventName, {{paramName, paramValue}}};
    Fan(e, e);
}

void FirebaseAnalyticsManager::LogEventNumber(const std::string& eventName, const std::string& paramName,
                                              std::int64_t paramValue) {
    if (Dropped(eventName)) return;
    sdk::AnalyticsEvent e{eventName, {{paramName, paramValue}}};
    Fan(e, e);
}

// Converts by the type held, keeping names and order. An empty value becomes -1, and a parameter
// with no matching case is left out, so the result can be shorter than the input.
FirebaseAnalyticsManager::Parameters FirebaseAnalyticsManager::CloudParameters(const Parameters& parameters) {
    Parameters out;
    for (auto& [name, value] : parameters) {
        // Numbers are widened: int 3 becomes a 64-bit 3 and float 0.5 a double 0.5.
        if (auto* i = std::get_if<int>(&value))
            out.emplace_back(name, static_cast<std::int64_t>(*i));
        else if (auto* f = std::get_if<float>(&value))
            out.emplace_back(name, static_cast<double>(*f));
        else if (auto* s = std::get_if<std::string>(&value))
            out.emplace_back(name, *s);
        else if (std::holds_alternative<std::monostate>(value))
            out.emplace_back(name, std::int64_t{-1});
        // booleans, 64-bit integers and doubles have no cloud form here
    }
    return out;
}

void FirebaseAnalyticsManager::LogEventMulti(const std::string& eventName, const Parameters& parameters) {
    if (Dropped(eventName)) return;
    // The engine and social receivers get the list unconverted, including what the cloud copy
    // leaves out.
    Fan(sdk::AnalyticsEvent{eventName, CloudParameters(parameters)}, sdk::AnalyticsEvent{eventName, parameters});
}

void FirebaseAnalyticsManager::LogEventMultiString(const std::string& eventName, const StringParameters& parameters) {
    if (Dropped(eventName)) return;
    sdk::AnalyticsEvent e{eventName, {}};
    for (auto& [name, value] : parameters) e.parameters.emplace_back(name, value);
    Fan(e, e);
}

void FirebaseAnalyticsManager::UserInventoryLogEvent(const std::string& sourceLocation, bool useHeaderControler) {
    // Checked before anything is read, so a test run does no lookups.
    if (Dropped("User_Inventory")) return;
    AppStateData state;
    // Lives come from the plain store whichever source the coins and stars use, and -1 stands for
    // unknown.
    int coins = -1, stars = -1, lives = PlainOrMinusOne("LifeAmount");
    // The header stays null both when not asked for and when none is found, and either way leads
    // to the saved totals.
    HeaderController* header = useHeaderControler ? HeaderController::Instance() : nullptr;
    if (useHeaderControler && !header)
        engine::Log::Warning("[Analytics] User_Inventory: no header in this scene; the saved values are sent");
    if (header) {
        coins = header->CurrentCoins();
        stars = header->starsSO ? header->starsSO->Value() : -1;
    } else {
        coins = PlainOrMinusOne("TotalCoins");
        stars = PlainOrMinusOne("TotalStars");
    }
    // The boosters sit in two stores, so each key has to be read with the helper of its own store.
    Parameters p = {
        {"level", LevelController::GetCurrentLevel()},
        {"coins_current", coins},
        {"lives_current", lives},
        {"bomb_current", SealedOrMinusOne("booster_1_number")},
        {"freeze_current", SealedOrMinusOne("booster_7_number")},
        {"color_bomb_current", SealedOrMinusOne("booster_6_number")},
        {"precise_shot_current", PlainOrMinusOne("PrePlayBoosterAmount_8")},
        {"spinner_current", PlainOrMinusOne("PrePlayBoosterAmount_10")},
        {"protector_current", PlainOrMinusOne("PrePlayBoosterAmount_9")},
        {"stars_current", stars},
        {"app_start_number", state.appStartNumber},
        {"app_version", engine::Application::version()},
        {"source_location", sourceLocation},
        {"consecutive_win_max", state.maxConsecutiveWinNumber},
        {"consecutive_lose_max", state.maxConsecutiveLoseNumber},
    };
    for (auto& [name, value] : p)
        engine::Log::Info(fmt::format("User_Inventory {}: {}", name, sdk::EventValueText(value)));
    LogEventMulti("User_Inventory", p);
}
