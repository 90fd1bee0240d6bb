/*
 * Keeps the notification schedule in a JSON file and offers setting and cancelling as static
 * methods of the Android bridge. Both check their arguments, read the whole file, change the list
 * in memory and write it back, so nothing is cached between calls. The full argument list is
 * stored with each entry, and reading rebuilds the named fields from it, using one table of types
 * for both incoming calls and stored entries. Fire times are recorded as text; no code here
 * delivers a notification.
 */
#include "sdk/NotificationsPlugin.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace sdk {
namespace {
using nlohmann::json;
using Arguments = AndroidBridge::Arguments;

// Names the alternatives of AndroidBridge::Argument, so a new alternative there needs a case in
// Matches and FromJson.
enum class Kind { Int, Long, Bool, Text };
// The Java types of "SetNotification", argument by argument.
constexpr std::array<Kind, NotificationsPlugin::SET_ARGUMENT_COUNT> SET_KINDS = {
    Kind::Int,  Kind::Text, Kind::Long, Kind::Bool, Kind::Int,  Kind::Int,  Kind::Text, Kind::Text, Kind::Bool,
    Kind::Int,  Kind::Text, Kind::Text, Kind::Text, Kind::Text, Kind::Bool, Kind::Text, Kind::Text, Kind::Text,
    Kind::Bool, Kind::Bool, Kind::Text, Kind::Bool, Kind::Bool, Kind::Int,  Kind::Bool, Kind::Text, Kind::Long,
    Kind::Text, Kind::Text, Kind::Text, Kind::Text, Kind::Text, Kind::Text, Kind::Text, Kind::Text, Kind::Text};
// The largest schedule file read back; the plugin writes a few kilobytes.
constexpr std::uintmax_t MAX_SCHEDULE_BYTES = 4 * 1024 * 1024;

// The test is exact, with no widening: a plain int is refused where Long is expected, so the delay
// in argument 2 must be passed as int64_t.
bool Matches(const AndroidBridge::Argument& a, Kind k) {
    switch (k) {
        case Kind::Int: return std::holds_alternative<int>(a);
        case Kind::Long: return std::holds_alternative<int64_t>(a);
        case Kind::Bool: return std::holds_alternative<bool>(a);
        case Kind::Text: return std::holds_alternative<std::string>(a);
    }
    return false;
}

json ToJson(const AndroidBridge::Argument& a) {
    return std::visit([](const auto& v) { return json(v); }, a);
}

// JSON does not tell int from int64_t, so the expected kind chooses the alternative: a stored 60
// comes back as int64_t for Long and as int for Int. A value of another JSON type gives nullopt.
std::optional<AndroidBridge::Argument> FromJson(const json& j, Kind k) {
    switch (k) {
        case Kind::Int:
            if (j.is_number_integer()) return j.get<int>();
            break;
        case Kind::Long:
            if (j.is_number_integer()) return j.get<int64_t>();
            break;
        case Kind::Bool:
            if (j.is_boolean()) return j.get<bool>();
            break;
        case Kind::Text:
            if (j.is_string()) return j.get<std::string>();
            break;
    }
    return std::nullopt;
}

std::string LocalText(engine::WallClock::TimePoint t) {
    std::tm tm = engine::WallClock::ToLocal(t);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

void MoveAside(const std::filesystem::path& path, const std::string& why) {
    auto aside = path;
    // The suffix is the clock in seconds, so files set aside at different seconds keep separate
    // names.
    aside += ".corrupt-" + std::to_string(std::time(nullptr));
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    engine::Log::Error(fmt::format("[notifications] {} {}; moved aside as {}", path.string(), why, aside.string()));
}
}  // namespace

// CallStatic finds the methods by exactly these names. Registering again just replaces the
// entries.
void NotificationsPlugin::Install() {
    AndroidBridge::RegisterStaticMethod(CLASS_NAME, "SetNotification", SetNotification);
    AndroidBridge::RegisterStaticMethod(CLASS_NAME, "CancelNotification", CancelNotification);
}

std::filesystem::path NotificationsPlugin::SchedulePath() {
    return engine::Application::persistentDataPath() / SCHEDULE_FILE;
}

// A missing file is an empty schedule, not an error. A file that is unusable as a whole is moved
// aside and also gives an empty list, while a bad entry costs only itself.
std::vector<NotificationsPlugin::Scheduled> NotificationsPlugin::Read() {
    const auto path = SchedulePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    if (std::filesystem::file_size(path, ec) > MAX_SCHEDULE_BYTES) {
        MoveAside(path, "is too large to be a schedule");
        return {};
    }
    std::ifstream in(path);
    // The false turns parse exceptions off; malformed text yields a discarded value instead,
    // tested first below.
    json doc = json::parse(in, nullptr, false);
    // The order matters: indexing by key throws on a value such as an array, and the key must be
    // known to exist before it is looked up.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("notifications") ||
        !doc["notifications"].is_array()) {
        MoveAside(path, "is not a schedule file");
        return {};
    }
    std::vector<Scheduled> out;
    for (const json& n : doc["notifications"]) {
        // Null covers both an entry that is not an object and one without arguments, so the next
        // test handles them together.
        const json* args = n.is_object() && n.contains("arguments") ? &n["arguments"] : nullptr;
        if (!args || !args->is_array() || args->size() != SET_ARGUMENT_COUNT) {
            engine::Log::Warning("[notifications] a schedule entry without its 36 arguments is skipped");
            continue;
        }
        Scheduled s;
        bool ok = true;
        // Stops at the first mismatch. Entries that pass hold the same types a direct
        // SetNotification call would have.
        for (size_t i = 0; i < SET_ARGUMENT_COUNT && ok; ++i) {
            auto a = FromJson((*args)[i], SET_KINDS[i]);
            ok = a.has_value();
            if (ok) s.arguments.push_back(*a);
        }
        // A skipped entry is not in the returned list, so the next write leaves it out of the
        // file.
        if (!ok) {
            engine::Log::Warning("[notifications] a schedule entry with a mistyped argument is skipped");
            continue;
        }
        // These gets cannot throw, because the loop has matched every position against SET_KINDS.
        // The values come from the arguments, so editing the entry's own "id" or "title" in the
        // file has no effect; only the two time texts are read from the entry.
        s.id = std::get<int>(s.arguments[0]);
        s.channel = std::get<std::string>(s.arguments[1]);
        s.delaySeconds = std::get<int64_t>(s.arguments[2]);
        s.repeating = std::get<bool>(s.arguments[3]);
        s.title = std::get<std::string>(s.arguments[6]);
        s.content = std::get<std::string>(s.arguments[7]);
        s.scheduledAt = n.value("scheduledAt", "");
        s.fireAt = n.value("fireAt", "");
        out.push_back(std::move(s));
    }
    return out;
}

// Reads the file on each call. SetNotification keeps ids unique, so the first match is the only
// one in a file it wrote.
std::optional<NotificationsPlugin::Scheduled> NotificationsPlugin::Find(int id) {
    for (auto& s : Read())
        if (s.id == id) return s;
    return std::nullopt;
}

// Writes a temporary file beside the schedule and renames it over the old one, so a failure midway
// leaves the previous schedule in place.
bool NotificationsPlugin::Write(const std::vector<Scheduled>& notifications) {
    json list = json::array();
    for (const Scheduled& s : notifications) {
        json args = json::array();
        for (const auto& a : s.arguments)
            args.push_back(ToJson(a));
        list.push_back({{"id", s.id},
                        {"channel", s.channel},
                        {"title", s.title},
                        {"content", s.content},
                        {"delaySeconds", s.delaySeconds},
                        {"repeating", s.repeating},
                        {"scheduledAt", s.scheduledAt},
                        {"fireAt", s.fireAt},
                        {"arguments", std::move(args)}});
    }
    const auto path = SchedulePath();
    auto temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << json{{"notifications", std::move(list)}}.dump(2) << '\n';
        // Output may still sit in the buffer after the insertion, so the flush is what brings out
        // an error such as a full disk. Returning here leaves the real file untouched.
        if (!out.flush()) {
            engine::Log::Error(fmt::format("[notifications] cannot write {}", temp.string()));
            return false;
        }
    }
    // The block above has closed the stream by now; some systems refuse to rename a file that is
    // open.
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) engine::Log::Error(fmt::format("[notifications] cannot replace {}: {}", path.string(), ec.message()));
    return !ec;
}

bool NotificationsPlugin::SetNotification(const Arguments& args) {
    if (args.size() != SET_ARGUMENT_COUNT) {
        engine::Log::Error(fmt::format("[notifications] SetNotification takes 36 arguments, not {}", args.size()));
        return false;
    }
    // Every type is checked before anything is read or stored, so the gets below cannot throw and
    // a rejected call leaves the schedule as it was.
    for (size_t i = 0; i < SET_ARGUMENT_COUNT; ++i) {
        if (!Matches(args[i], SET_KINDS[i])) {
            engine::Log::Error(fmt::format("[notifications] SetNotification argument {} has the wrong type", i));
            return false;
        }
    }
    Scheduled s;
    s.arguments = args;
    s.id = std::get<int>(args[0]);
    s.channel = std::get<std::string>(args[1]);
    s.delaySeconds = std::get<int64_t>(args[2]);
    s.repeating = std::get<bool>(args[3]);
    s.title = std::get<std::string>(args[6]);
    s.content = std::get<std::string>(args[7]);
    const auto now = engine::WallClock::Now();
    s.scheduledAt = LocalText(now);
    // A delay of 3600 set at 09:00:00 gives 10:00:00 when no clock change falls between. For a
    // repeating notification this is the first time only.
    s.fireAt = LocalText(now + std::chrono::seconds(s.delaySeconds));
    auto all = Read();
    // Setting an existing id replaces it and moves it to the end: with 1, 2, 3 stored, setting 2
    // gives 1, 3, 2. This must precede the push_back, which moves s away.
    std::erase_if(all, [&](const Scheduled& o) { return o.id == s.id; });
    all.push_back(std::move(s));
    return Write(all);
}

bool NotificationsPlugin::CancelNotification(const Arguments& args) {
    if (args.size() != 1 || !std::holds_alternative<int>(args[0])) {
        engine::Log::Error("[notifications] CancelNotification takes one int, the id");
        return false;
    }
    const int id = std::get<int>(args[0]);
    auto all = Read();
    // erase_if returns how many entries went. With none, the id was not scheduled, which counts as
    // success and spares the write.
    if (!std::erase_if(all, [id](const Scheduled& o) { return o.id == id; })) return true;
    return Write(all);
}

}  // namespace sdk
