#pragma once
// Stand-ins for the three analytics services the game reports to: the cloud
// analytics, the engine's analytics service and the social network's app events.
// Each is an EventSink; by default every one writes one JSON line per event to its
// own file in the save folder, so a maintainer can read what the game sent.
// Tests install RecordingSinks instead.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sdk {

// A parameter value as the game holds it; monostate is an absent (null) value.
using EventValue = std::variant<std::monostate, int, float, std::string, bool, std::int64_t, double>;
// Parameters in the order the game gave them.
using EventParameters = std::vector<std::pair<std::string, EventValue>>;

struct AnalyticsEvent {
    std::string name;
    EventParameters parameters;
    bool operator==(const AnalyticsEvent&) const = default;
};

class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void Send(const AnalyticsEvent& event) = 0;
};

// Keeps every event it receives, for tests.
class RecordingSink : public EventSink {
public:
    std::vector<AnalyticsEvent> events;
    void Send(const AnalyticsEvent& event) override { events.push_back(event); }
};

// Appends one JSON line per event to `fileName` in the save folder of the moment;
// past `maxBytes` the file is moved to "<fileName>.1" (replacing the older one).
class JsonLinesSink : public EventSink {
public:
    static constexpr const char* MAX_BYTES_SETTING = "ORBCHAIN_ANALYTICS_MAX_BYTES";
    static constexpr int DEFAULT_MAX_BYTES = 1 << 20;

    explicit JsonLinesSink(std::string fileName);
    void Send(const AnalyticsEvent& event) override;
    std::filesystem::path Path() const;
    // The line written for an event (without its newline).
    static std::string Line(const AnalyticsEvent& event);

private:
    std::string fileName_;
};

// The services in use. Each falls back to its JSON-lines file sink when none is set.
class Analytics {
public:
    static constexpr const char* CLOUD_FILE = "analytics-cloud.jsonl";
    static constexpr const char* ENGINE_FILE = "analytics-engine.jsonl";
    static constexpr const char* SOCIAL_FILE = "analytics-social.jsonl";
    static constexpr const char* USER_ID_SETTING = "ORBCHAIN_ANALYTICS_USER_ID";

    // The cloud analytics accepts text, 64-bit integer and double parameters only.
    static EventSink& Cloud();
    static EventSink& EngineService();
    static EventSink& Social();
    // The engine analytics service's user id (a setting; "local-player" by default).
    static std::string EngineUserId();

    static void SetCloud(std::shared_ptr<EventSink> sink);
    static void SetEngineService(std::shared_ptr<EventSink> sink);
    static void SetSocial(std::shared_ptr<EventSink> sink);
    // Back to the file sinks.
    static void Reset();
};

// A value as JSON text with its kind: used by the file sinks and in log lines.
std::string EventValueText(const EventValue& value);

}  // namespace sdk
