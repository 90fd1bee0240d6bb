/*
 * Joins the listed event names with the ids saved as sent, and writes newly sent ids back.
 * eventsList and isTriggeredList run in parallel, so one index from IndexOf serves both. Because
 * an id is a line number, new names belong at the end of the resource: a line inserted earlier
 * would shift the saved ids onto other events.
 */
#include "screens/TutorialEvents.h"

#include <charconv>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"

using engine::PlayerPrefs;

namespace {
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}
}  // namespace

TutorialEvents TutorialEvents::Load() {
    TutorialEvents events;
    const auto text = engine::Resources::LoadText(RESOURCE_PATH);
    if (!text) engine::Log::Error(fmt::format("[event] the resource {} is missing: no tutorial event is sent", RESOURCE_PATH));

    std::set<int> sent;
    std::istringstream stored(PlayerPrefs::GetString(PREFS_NAME, ""));
    for (std::string part; std::getline(stored, part, '#');) {
        int id = 0;
        const auto [end, err] = std::from_chars(part.data(), part.data() + part.size(), id);
        // The whole part must be a number: "12x" parses as 12 but stops before its end, so it is
        // ignored.
        if (err != std::errc{} || end != part.data() + part.size()) {
            engine::Log::Warning(fmt::format("[event] {} holds '{}', not an event id; ignored", PREFS_NAME, part));
            continue;
        }
        sent.insert(id);
    }

    // A missing resource gives an empty list, so Contains is false for every name.
    std::istringstream lines(text.value_or(""));
    int id = 0;
    for (std::string line; std::getline(lines, line, '\n');) {
        ++id;
        // Blank lines are kept as entries with an empty name so that the numbering holds; IndexOf
        // never matches them. Trim also removes the "\r" of Windows line ends.
        events.eventsList.push_back({id, Trim(line)});
        events.isTriggeredList.push_back(sent.count(id) > 0);
    }
    return events;
}

TutorialEvents TutorialEvents::Build() {
    ResetCounters();
    return Load();
}

void TutorialEvents::ResetCounters() {
    switchedBallsCounter = bombUsedCounter = freezeUsedCounter = 0;
}

std::optional<size_t> TutorialEvents::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < eventsList.size(); ++i)
        if (!name.empty() && eventsList[i].name == name) return i;
    return std::nullopt;
}

bool TutorialEvents::Contains(const std::string& name) const { return IndexOf(name).has_value(); }

bool TutorialEvents::CheckIfEventTriggered(const std::string& name) const {
    const auto i = IndexOf(name);
    return i && isTriggeredList[*i];
}

// Saving 4 after "1#3" stores "1#3#4". An id already stored is not looked for, so callers check
// CheckIfEventTriggered first.
void TutorialEvents::SaveEvent(const std::string& name) {
    const auto i = IndexOf(name);
    if (!i) return;
    isTriggeredList[*i] = true;
    const std::string stored = PlayerPrefs::GetString(PREFS_NAME, "");
    const std::string id = std::to_string(eventsList[*i].id);
    PlayerPrefs::SetString(PREFS_NAME, stored.empty() ? id : stored + "#" + id);
    PlayerPrefs::Save();
}
