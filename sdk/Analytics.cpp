/*
 * Turns game events into JSON lines and decides where each service's events go. A caller takes a
 * sink from Cloud, EngineService or Social and calls Send on it; the accessor picks the installed
 * sink, or else the built-in file sink. The file sink rotates its file if needed, then opens it,
 * appends one line and closes it again, so no handle stays open between events. All slots live in
 * one shared object created on first use.
 */
#include "sdk/Analytics.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Time.h"

namespace sdk {

namespace {

nlohmann::ordered_json ToJson(const EventValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(v)>;
            // monostate carries nothing to convert, so it becomes JSON null. Other values keep
            // their kind: the int 3 is written as 3, the text 3 with quotes.
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else
                return v;
        },
        value);
}

std::string IsoTime() {
    std::tm t = engine::WallClock::ToLocal(engine::WallClock::Now());
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &t);
    return buf;
}

struct Slots {
    std::shared_ptr<EventSink> cloud, engineService, social;
    JsonLinesSink cloudFile{Analytics::CLOUD_FILE};
    JsonLinesSink engineFile{Analytics::ENGINE_FILE};
    JsonLinesSink socialFile{Analytics::SOCIAL_FILE};
};

Slots& slots() {
    static Slots s;
    return s;
}

}  // namespace

std::string EventValueText(const EventValue& value) { return ToJson(value).dump(); }

JsonLinesSink::JsonLinesSink(std::string fileName) : fileName_(std::move(fileName)) {}

std::filesystem::path JsonLinesSink::Path() const {
    return engine::Application::persistentDataPath() / fileName_;
}

std::string JsonLinesSink::Line(const AnalyticsEvent& event) {
    nlohmann::ordered_json line;
    line["time"] = IsoTime();
    line["event"] = event.name;
    // Starting from an explicit object makes an event without parameters write {} instead of null.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A repeated parameter name keeps its first position but takes the last value.
    for (auto& [name, value] : event.parameters) params[name] = ToJson(value);
    line["params"] = std::move(params);
    // The -1 keeps the output on a single line. The replace handler substitutes invalid UTF-8,
    // which would otherwise make dump throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonLinesSink::Send(const AnalyticsEvent& event) {
    std::filesystem::path path = Path();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // This call resets ec, so only its own result counts below. A file that does not exist yet
    // gives an error here and skips the rotation.
    auto size = std::filesystem::file_size(path, ec);
    int maxBytes = engine::Settings::GetInt(MAX_BYTES_SETTING, DEFAULT_MAX_BYTES);
    // The size is tested before writing, so a file can pass the limit by its last line: with a
    // limit of 100, a file of 99 bytes still gets the next line, and the send after that rotates.
    // Zero or less turns rotation off, and is ruled out before the unsigned cast.
    if (!ec && maxBytes > 0 && size >= static_cast<std::uintmax_t>(maxBytes)) {
        std::filesystem::path old = path;
        old += ".1";
        std::filesystem::rename(path, old, ec);
        // A failed move is not fatal: the event is still appended to the old file.
        if (ec) engine::Log::Warning(fmt::format("[Analytics] cannot rotate {}: {}", path.string(), ec.message()));
    }
    std::ofstream out(path, std::ios::app);
    if (!out) {
        engine::Log::Warning(fmt::format("[Analytics] cannot write {}", path.string()));
        return;
    }
    out << Line(event) << '\n';
}

EventSink& Analytics::Cloud() {
    auto& s = slots();
    // The reference is good only while the sink stays installed, since replacing or resetting the
    // slot may destroy it. Fetch it per use.
    return s.cloud ? *s.cloud : static_cast<EventSink&>(s.cloudFile);
}
EventSink& Analytics::EngineService() {
    auto& s = slots();
    return s.engineService ? *s.engineService : static_cast<EventSink&>(s.engineFile);
}
EventSink& Analytics::Social() {
    auto& s = slots();
    return s.social ? *s.social : static_cast<EventSink&>(s.socialFile);
}
std::string Analytics::EngineUserId() { return engine::Settings::Get(USER_ID_SETTING, "local-player"); }

void Analytics::SetCloud(std::shared_ptr<EventSink> sink) { slots().cloud = std::move(sink); }
void Analytics::SetEngineService(std::shared_ptr<EventSink> sink) { slots().engineService = std::move(sink); }
void Analytics::SetSocial(std::shared_ptr<EventSink> sink) { slots().social = std::move(sink); }
void Analytics::Reset() {
    auto& s = slots();
    s.cloud.reset();
    s.engineService.reset();
    s.social.reset();
}

}  // namespace sdk
