/*
 * Keeps usage counters as one JSON text in the player prefs. The constructor reads that text
 * through FromJson, and SaveData writes the text of ToJson back under the same key. Both
 * conversions walk the MEMBERS table, so a member listed there is saved and loaded, and one left
 * out is neither. A changed counter stays in memory until SaveData is called.
 */
#include "data/AppStateData.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace {
// Every member in the order of the saved text; a null member pointer is versionName.
constexpr std::pair<const char*, int AppStateData::*> MEMBERS[] = {
    {"appStartNumber", &AppStateData::appStartNumber},
    {"outOfCoinsNumber", &AppStateData::outOfCoinsNumber},
    {"lifeLostNumber", &AppStateData::lifeLostNumber},
    {"outOfLives", &AppStateData::outOfLives},
    {"versionName", nullptr},
    {"consecutiveWinNumber", &AppStateData::consecutiveWinNumber},
    {"consecutiveLoseNumber", &AppStateData::consecutiveLoseNumber},
    {"maxConsecutiveWinNumber", &AppStateData::maxConsecutiveWinNumber},
    {"maxConsecutiveLoseNumber", &AppStateData::maxConsecutiveLoseNumber},
    {"numberOfReviveShow", &AppStateData::numberOfReviveShow},
    {"numberOfReviveClosed", &AppStateData::numberOfReviveClosed},
    {"numberOfReviveNotEnoughCoins", &AppStateData::numberOfReviveNotEnoughCoins},
    {"numberOfReviveVideo", &AppStateData::numberOfReviveVideo},
    {"numberOfReviveForCoins", &AppStateData::numberOfReviveForCoins},
    {"numberOfReviveCoinsAmount", &AppStateData::numberOfReviveCoinsAmount},
    {"numberOfFreeRevive", &AppStateData::numberOfFreeRevive},
    {"numberOfBombUse", &AppStateData::numberOfBombUse},
    {"numberOfColorBombUse", &AppStateData::numberOfColorBombUse},
    {"numberOfFreezeUse", &AppStateData::numberOfFreezeUse},
    {"buyPowerUpBomb", &AppStateData::buyPowerUpBomb},
    {"buyPowerUpColorBomb", &AppStateData::buyPowerUpColorBomb},
    {"buyPowerUpFreeze", &AppStateData::buyPowerUpFreeze},
    {"buyPowerUpBombAmount", &AppStateData::buyPowerUpBombAmount},
    {"buyPowerUpColorBombAmount", &AppStateData::buyPowerUpColorBombAmount},
    {"buyPowerUpFreezeAmount", &AppStateData::buyPowerUpFreezeAmount},
    {"numberOfBombVideo", &AppStateData::numberOfBombVideo},
    {"numberOfColorBombVideo", &AppStateData::numberOfColorBombVideo},
    {"numberOfFreezeVideo", &AppStateData::numberOfFreezeVideo},
    {"numberOfNoCoinsBomb", &AppStateData::numberOfNoCoinsBomb},
    {"numberOfNoCoinsColorBomb", &AppStateData::numberOfNoCoinsColorBomb},
    {"numberOfNoCoinsFreeze", &AppStateData::numberOfNoCoinsFreeze},
    {"numberOfPreciseShotUse", &AppStateData::numberOfPreciseShotUse},
    {"numberOfProtectorUse", &AppStateData::numberOfProtectorUse},
    {"numberOfSpinnerUse", &AppStateData::numberOfSpinnerUse},
    {"buyBoosterPrecise", &AppStateData::buyBoosterPrecise},
    {"buyBoosterProtector", &AppStateData::buyBoosterProtector},
    {"buyBoosterSpinner", &AppStateData::buyBoosterSpinner},
    {"buyBoosterPreciseAmount", &AppStateData::buyBoosterPreciseAmount},
    {"buyBoosterProtectorAmount", &AppStateData::buyBoosterProtectorAmount},
    {"buyBoosterSpinnerAmount", &AppStateData::buyBoosterSpinnerAmount},
    {"numberOfPreciseShotVideo", &AppStateData::numberOfPreciseShotVideo},
    {"numberOfProtectorVideo", &AppStateData::numberOfProtectorVideo},
    {"numberOfSpinnerVideo", &AppStateData::numberOfSpinnerVideo},
    {"numberOfNoCoinsPreciseShot", &AppStateData::numberOfNoCoinsPreciseShot},
    {"numberOfNoCoinsProtector", &AppStateData::numberOfNoCoinsProtector},
    {"numberOfNoCoinsSpinner", &AppStateData::numberOfNoCoinsSpinner},
    {"preciseShotUsingStatus", &AppStateData::preciseShotUsingStatus},
    {"protectorUsingStatus", &AppStateData::protectorUsingStatus},
    {"spinnerUsingStatus", &AppStateData::spinnerUsingStatus},
};
}  // namespace

// With nothing saved yet the default is an empty text, which leaves the members at their initial
// values. An unreadable text does not stop construction either: FromJson logs it and changes no
// member.
AppStateData::AppStateData() {
    FromJson(engine::PlayerPrefs::GetString(PLAYER_PREFS_NAME, ""));
    engine::Log::Info(fmt::format("AppStateData appStartNumber: {}", appStartNumber));
}

// The new text replaces the old one whole, so an entry whose name is not in MEMBERS is gone after
// the next load and save.
void AppStateData::SaveData() const {
    std::string text = ToJson();
    engine::Log::Info(text);
    engine::PlayerPrefs::SetString(PLAYER_PREFS_NAME, text);
}

std::string AppStateData::ToJson() const {
    // The ordered variant keeps the order of insertion, so the text follows the table; the plain
    // json type would sort the names.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [name, member] : MEMBERS) {
        if (member)
            out[name] = this->*member;
        else
            out[name] = versionName;
    }
    // A version text that is not valid UTF-8 is saved with its bad bytes replaced.
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// False means that the text as a whole was no JSON object. Single entries that are absent or
// rejected still give true and leave their members as they were.
bool AppStateData::FromJson(const std::string& text) {
    if (text.empty()) return true;
    // The last argument turns exceptions off: broken text gives a discarded value, which is no
    // object. The one test below therefore catches broken text as well as valid JSON of another
    // shape, such as [1].
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Error("[AppStateData] The saved usage counters cannot be read; they start again from 0");
        return false;
    }
    for (const auto& [name, member] : MEMBERS) {
        auto it = json.find(name);
        // A text saved before a counter joined the table still loads; that counter keeps its
        // value.
        if (it == json.end()) continue;
        if (!member) {
            if (it->is_string()) versionName = it->get<std::string>();
            continue;
        }
        // The parser stores whole numbers from 0 up as unsigned and negative ones as signed, so
        // each is checked in its own type. Read as int64_t, 18446744073709551615 would turn into
        // -1 and pass. With a 32-bit int, 5 and -3 fit, while 3000000000 is out of range and 1.5
        // or "7" is no integer at all.
        bool fits = it->is_number_unsigned()
                        ? std::in_range<int>(it->get<uint64_t>())
                        : it->is_number_integer() && std::in_range<int>(it->get<int64_t>());
        // The value is known to lie within int here, so neither the signed read nor the cast can
        // change it.
        if (fits)
            this->*member = static_cast<int>(it->get<int64_t>());
        else
            engine::Log::Error(
                fmt::format("[AppStateData] The saved counter '{}' is not a number; it stays 0", name));
    }
    return true;
}
