/*
 * Looks a setting up in a process-wide override map, then in the environment, then falls back to
 * the caller's value; GetInt parses what Get finds.
 */
#include "engine/Settings.h"

#include <charconv>
#include <cstdlib>
#include <map>

namespace engine {
namespace {
std::map<std::string, std::string>& Overrides() {
    static std::map<std::string, std::string> m;
    return m;
}
}  // namespace

std::string Settings::Get(const std::string& key, const std::string& fallback) {
    if (auto it = Overrides().find(key); it != Overrides().end()) return it->second;
    // An empty environment variable counts as unset, whereas an empty override is returned as it
    // is.
    if (const char* env = std::getenv(key.c_str()); env && *env) return env;
    return fallback;
}

int Settings::GetInt(const std::string& key, int fallback) {
    std::string v = Get(key);
    int out = fallback;
    if (!v.empty()) {
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
        // The whole text must be a number that fits: "12" gives 12, "12px" gives the fallback.
        if (ec != std::errc() || p != v.data() + v.size()) out = fallback;
    }
    return out;
}

void Settings::Set(const std::string& key, const std::string& value) { Overrides()[key] = value; }
void Settings::Clear() { Overrides().clear(); }

}  // namespace engine
