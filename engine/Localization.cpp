/*
 * Loads the list of locales and one table of texts per locale into a single shared state, and
 * answers lookups from it. The accessors, the selection and the lookup run Initialize themselves
 * on first use. Initialize reads the list first, since both the tables and the check of the stored
 * choice depend on it.
 */
#include "engine/Localization.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"

namespace engine {
namespace {
constexpr const char* FOLDER = "Localization/";

struct State {
    bool initialized = false;
    std::vector<Localization::Locale> locales;
    std::string defaultLocale;
    std::string selected;
    std::map<std::string, std::map<std::string, std::string, std::less<>>> tables;
    // Holds "locale/key" entries already warned about, so a text asked for every frame is logged
    // once.
    std::set<std::string> reported;
};
// Built on the first call, so static initialisers elsewhere can use it whatever order they run in.
State& S() {
    static State state;
    return state;
}

// A table of key to text; anything else is logged and the table stays empty.
std::map<std::string, std::string, std::less<>> ReadTable(const std::string& code) {
    std::map<std::string, std::string, std::less<>> table;
    auto text = Resources::LoadText(FOLDER + code);
    if (!text) {
        Log::Error(fmt::format("[loc] no string table for \"{}\"", code));
        return table;
    }
    // With exceptions turned off, malformed JSON gives a discarded value, which is no object and
    // so ends in the error below.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        Log::Error(fmt::format("[loc] the string table of \"{}\" is not a JSON object", code));
        return table;
    }
    // An entry that is not a string is left out, so its key later behaves like a missing one.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.value().is_string())
            table.emplace(it.key(), it.value().get<std::string>());
        else
            Log::Warning(fmt::format("[loc] {}: the text of \"{}\" is not a text", code, it.key()));
    }
    return table;
}

void ReadLocales(State& s) {
    s.locales.clear();
    auto text = Resources::LoadText(std::string(FOLDER) + "Locales");
    // A missing file becomes a null document, which fails the object test and leads to the
    // built-in locale below.
    auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (doc.is_object() && doc.contains("locales") && doc["locales"].is_array()) {
        for (const auto& l : doc["locales"]) {
            if (!l.is_object() || !l.contains("code") || !l["code"].is_string()) continue;
            std::string code = l["code"].get<std::string>();
            // Codes name files: letters, digits and dashes only.
            if (code.empty() || code.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") != std::string::npos)
                continue;
            std::string name = l.contains("name") && l["name"].is_string() ? l["name"].get<std::string>() : code;
            s.locales.push_back({code, name});
        }
        if (doc.contains("default") && doc["default"].is_string()) s.defaultLocale = doc["default"].get<std::string>();
    }
    // The list must hold at least one entry, because the default is taken from its front further
    // down.
    if (s.locales.empty()) {
        Log::Error("[loc] Localization/Locales lists no locale; texts show their keys");
        s.locales.push_back({"en", "English"});
    }
    // The default has to be an offered locale: with "fr" as default and only "de" and "en" listed,
    // "de" is used.
    bool known = false;
    for (const auto& l : s.locales) known |= l.code == s.defaultLocale;
    if (!known) s.defaultLocale = s.locales.front().code;
}

bool Offered(const State& s, const std::string& code) {
    for (const auto& l : s.locales)
        if (l.code == code) return true;
    return false;
}
}  // namespace

void Localization::Initialize() {
    State& s = S();
    ReadLocales(s);
    s.tables.clear();
    for (const auto& l : s.locales) s.tables[l.code] = ReadTable(l.code);
    const std::string stored = PlayerPrefs::GetString(SELECTED_LOCALE_KEY, "");
    // A stored code that is no longer offered gives way to the default. The field is set directly,
    // so SelectedLocaleChanged is not raised here.
    s.selected = Offered(s, stored) ? stored : s.defaultLocale;
    s.initialized = true;
}

bool Localization::IsInitialized() {
    return S().initialized;
}

void Localization::Reset() {
    S() = State{};
}

const std::vector<Localization::Locale>& Localization::Locales() {
    if (!S().initialized) Initialize();
    return S().locales;
}

const std::string& Localization::DefaultLocale() {
    if (!S().initialized) Initialize();
    return S().defaultLocale;
}

// The reference points into the live state and changes with the next selection; copy it to keep
// the old code.
const std::string& Localization::SelectedLocale() {
    if (!S().initialized) Initialize();
    return S().selected;
}

bool Localization::SetSelectedLocale(const std::string& code) {
    State& s = S();
    if (!s.initialized) Initialize();
    if (!Offered(s, code)) {
        Log::Warning(fmt::format("[loc] \"{}\" is not an offered locale", code));
        return false;
    }
    // Set before the event is raised, so a listener that calls GetString already gets the new
    // language.
    s.selected = code;
    SelectedLocaleChanged.Invoke(code);
    return true;
}

std::string Localization::GetString(const std::string& key) {
    State& s = S();
    if (!s.initialized) Initialize();
    for (const std::string* code : {&s.selected, &s.defaultLocale}) {
        const auto& table = s.tables[*code];
        if (auto it = table.find(key); it != table.end()) return it->second;
    }
    // The insert succeeds only the first time, which limits the warning to one per locale and key.
    if (s.reported.insert(s.selected + "/" + key).second)
        Log::Warning(fmt::format("[loc] no text for \"{}\" in \"{}\"", key, s.selected));
    return key;
}

}  // namespace engine
