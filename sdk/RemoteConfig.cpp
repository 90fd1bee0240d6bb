/*
 * Moves configuration values through stages: a fetch fills fetched_, activation copies it into
 * active_, and the getters look in active_ before defaults_. A fetch is answered with an empty set
 * when no address is configured, from a recent cache file, or by a web request; these routes end
 * in Serve or Failed. Results arrive through callbacks, so a caller waits for the fetch's callback
 * before activating. The generation_ number ties a queued callback to the instance that queued it.
 */
#include "sdk/RemoteConfig.h"

#include <charconv>
#include <ctime>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"

namespace sdk {

namespace {

// Hands out the pointer itself by reference so that Reset can swap the instance; a reference kept
// from DefaultInstance is invalid after that.
RemoteConfig*& instanceSlot() {
    static RemoteConfig* p = new RemoteConfig;
    return p;
}

std::filesystem::path CachePath() {
    return engine::Application::persistentDataPath() / RemoteConfig::CACHE_FILE;
}

constexpr int MAX_DEPTH = 200;

std::int64_t ToSeconds(RemoteConfig::Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

}  // namespace

RemoteConfig& RemoteConfig::DefaultInstance() { return *instanceSlot(); }

// The generation is read before the delete and carried on: a new instance would start at 0 again,
// and a callback queued under generation 0 would then match it. With 1 stored instead, that
// callback is dropped.
void RemoteConfig::Reset() {
    engine::WebRequest::WaitForPending();
    unsigned next = instanceSlot()->generation_ + 1;
    delete instanceSlot();
    instanceSlot() = new RemoteConfig;
    instanceSlot()->generation_ = next;
}

std::string RemoteConfig::ReasonName(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Invalid: return "Invalid";
        case FetchFailureReason::Throttled: return "Throttled";
        case FetchFailureReason::Error: return "Error";
    }
    return "Error";
}

std::string RemoteConfig::TimeText(Clock::time_point t) {
    std::tm tm = engine::WallClock::ToLocal(t);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

void RemoteConfig::FailNext(Operation op) { failNext_ |= 1u << static_cast<unsigned>(op); }

// Each operation owns one bit, so arming it twice still fails one call. With SetDefaults (1) and
// Fetch (2) armed the mask is 3; taking Fetch returns true and leaves 1.
bool RemoteConfig::TakeFailure(Operation op) {
    unsigned bit = 1u << static_cast<unsigned>(op);
    bool fail = failNext_ & bit;
    failNext_ &= ~bit;
    return fail;
}

// Callers may capture `this` in fn, because fn runs only while the generation still matches. The
// check goes through DefaultInstance, as this object may be deleted by then.
void RemoteConfig::Deliver(std::function<void()> fn) {
    unsigned gen = generation_;
    engine::PostToMainThread([gen, fn = std::move(fn)] {
        if (DefaultInstance().generation_ == gen) fn();  // dropped after a Reset
    });
}

// Replaces the whole set of defaults rather than merging, and the new ones are readable before
// `done` runs. Integers are stored as decimal text, so 5 becomes "5", which GetLong turns back
// into 5. An injected failure leaves the old defaults in place.
void RemoteConfig::SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults,
                                    std::function<void(TaskState)> done) {
    if (TakeFailure(Operation::SetDefaults)) {
        Deliver([done = std::move(done)] { done(TaskState::Faulted); });
        return;
    }
    defaults_.clear();
    for (auto& [key, value] : defaults)
        defaults_[key] = std::holds_alternative<int>(value) ? std::to_string(std::get<int>(value))
                                                            : std::get<std::string>(value);
    Deliver([done = std::move(done)] { done(TaskState::Completed); });
}

// Fills `why` only when it returns nothing. For example {"a":"x","b":5,"c":null,"d":{"e":1}} gives
// a = x, b = 5 and d = {"e":1}; c is left out, so its default stays visible.
std::optional<std::map<std::string, std::string>> RemoteConfig::ParseDocument(const std::string& body,
                                                                              std::string& why) {
    nlohmann::ordered_json doc;
    try {
        // Bounded nesting keeps every later walk of the values shallow.
        doc = nlohmann::ordered_json::parse(body, [](int depth, nlohmann::ordered_json::parse_event_t,
                                                     nlohmann::ordered_json&) {
            if (depth > MAX_DEPTH) throw std::runtime_error("nested too deeply");
            return true;
        });
    } catch (const std::exception& e) {
        why = e.what();
        return std::nullopt;
    }
    if (!doc.is_object()) {
        why = "the document is not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (auto& [key, v] : doc.items()) {
        if (v.is_null()) continue;  // no remote value for that key
        // Texts are the usual form; a number, a boolean or a whole document is kept as its JSON text.
        values[key] = v.is_string() ? v.get<std::string>() : v.dump();
    }
    return values;
}

// A missing file or one saved for another address is a silent miss. Bad JSON, an absent field or a
// wrong type throws inside the try block, and is logged and treated as a miss too.
std::optional<RemoteConfig::Fetched> RemoteConfig::LoadCache(const std::string& url) const {
    std::ifstream in(CachePath());
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        auto j = nlohmann::json::parse(ss.str());
        if (j.at("address").get<std::string>() != url) return std::nullopt;
        Fetched f;
        // Reverses ToSeconds; fractions of a second were dropped when the time was saved.
        f.time = Clock::time_point{} + std::chrono::seconds(j.at("fetchTime").get<std::int64_t>());
        for (auto& [k, v] : j.at("values").items()) f.values[k] = v.get<std::string>();
        return f;
    } catch (const std::exception& e) {
        engine::Log::Warning(fmt::format("[RemoteConfig] the cached fetch {} is unreadable and is ignored: {}",
                                         CachePath().string(), e.what()));
        return std::nullopt;
    }
}

void RemoteConfig::SaveCache(const std::string& url, const Fetched& f) const {
    nlohmann::json j;
    j["address"] = url;
    j["fetchTime"] = ToSeconds(f.time);
    j["values"] = f.values;
    // The text goes to a temporary file beside the cache and is then renamed over it, so a write
    // that fails leaves the previous cache in place.
    std::filesystem::path path = CachePath();
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    std::error_code ec;
    // The result is not tested here: if the folder is absent, opening the temporary file fails and
    // that is logged.
    std::filesystem::create_directories(path.parent_path(), ec);
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << j.dump();
        if (!out) {
            engine::Log::Warning("[RemoteConfig] cannot write the fetch cache " + tmp.string());
            return;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) engine::Log::Warning("[RemoteConfig] cannot keep the fetch cache: " + ec.message());
}

// Calls `done` directly, so it must already be running in a delivered callback. The state is set
// first because `done` may read Info or activate at once. Clearing activated_ makes the next
// activation report a change even if the values are the same as before.
void RemoteConfig::Serve(Fetched f, std::function<void(TaskState)>& done) {
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.fetchTime = f.time;
    fetched_ = std::move(f);
    activated_ = false;
    done(TaskState::Completed);
}

// The cache is used here whatever its age, and the caller then sees Completed and Success, with
// fetchTime showing the older time. Faulted is reported only when there is no usable cache for
// this address.
void RemoteConfig::Failed(FetchFailureReason reason, const std::string& url, std::function<void(TaskState)>& done) {
    if (auto cached = LoadCache(url)) {
        engine::Log::Warning(fmt::format("[RemoteConfig] serving the fetch cached at {} instead", TimeText(cached->time)));
        Serve(std::move(*cached), done);
        return;
    }
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = reason;
    done(TaskState::Faulted);
}

void RemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(TaskState)> done) {
    // A second call does not join the running fetch: its callback may come before that fetch ends,
    // and the Pending status tells the two apart.
    if (fetching_) {
        info_.lastFetchStatus = LastFetchStatus::Pending;
        Deliver([done = std::move(done)] { done(TaskState::Completed); });
        return;
    }
    // An injected failure bypasses Failed, so a cached fetch does not hide it.
    if (TakeFailure(Operation::Fetch)) {
        Deliver([this, done = std::move(done)]() mutable {
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Error;
            done(TaskState::Faulted);
        });
        return;
    }
    std::string url = engine::Settings::Get(URL_SETTING);
    Clock::time_point now = engine::WallClock::Now();
    // Each route below clears this flag before it calls Serve or Failed, so a `done` that fetches
    // again starts a new fetch.
    fetching_ = true;
    // The empty set counts as a successful fetch; once activated it replaces earlier remote
    // values, and lookups fall through to the defaults.
    if (url.empty()) {
        engine::Log::Info("[RemoteConfig] no remote-configuration address is set; the defaults are served");
        Deliver([this, now, done = std::move(done)]() mutable {
            fetching_ = false;
            Serve(Fetched{{}, now}, done);
        });
        return;
    }
    // With an expiration of 3600 s, an age of 3599 s is served and 3600 s is not; 0 forces a
    // request. A cached time ahead of the clock is refused, since its negative age would otherwise
    // pass as recent.
    if (auto cached = LoadCache(url); cached && now - cached->time < cacheExpiration && cached->time <= now) {
        engine::Log::Info(fmt::format("[RemoteConfig] the fetch cached at {} is recent; no request made",
                                      TimeText(cached->time)));
        Deliver([this, f = std::move(*cached), done = std::move(done)]() mutable {
            fetching_ = false;
            Serve(std::move(f), done);
        });
        return;
    }
    engine::WebRequest::Options options;
    options.timeout = std::chrono::milliseconds(engine::Settings::GetInt(TIMEOUT_MS_SETTING, DEFAULT_TIMEOUT_MS));
    options.maxBytes = engine::Settings::GetInt(MAX_BYTES_SETTING, DEFAULT_MAX_BYTES);
    unsigned gen = generation_;
    // The callback holds the generation instead of `this`, because the instance may be replaced
    // while the request runs; after a Reset `done` is not called.
    engine::WebRequest::SendAsync(url, options, [gen, url, done = std::move(done)](engine::WebRequest::Response r) mutable {
        RemoteConfig& self = DefaultInstance();
        if (self.generation_ != gen) return;
        self.fetching_ = false;
        Clock::time_point at = engine::WallClock::Now();
        // Handled ahead of the general failure so that the reason is Throttled. A negative retry
        // time selects the 60 s default, while 0 is taken as given.
        if (r.status == 429) {
            self.info_.throttledEndTime =
                at + std::chrono::seconds(r.retryAfterSeconds >= 0 ? r.retryAfterSeconds : DEFAULT_THROTTLE_SECONDS);
            engine::Log::Warning(fmt::format("[RemoteConfig] {} throttles fetches until {}", url,
                                             TimeText(self.info_.throttledEndTime)));
            self.Failed(FetchFailureReason::Throttled, url, done);
            return;
        }
        if (!r.ok()) {
            engine::Log::Warning(fmt::format("[RemoteConfig] fetch from {} failed: {}", url, r.error));
            self.Failed(FetchFailureReason::Error, url, done);
            return;
        }
        std::string why;
        auto values = ParseDocument(r.body, why);
        if (!values) {
            engine::Log::Warning(
                fmt::format("[RemoteConfig] the answer of {} is not a JSON object of keys to values ({})", url, why));
            self.Failed(FetchFailureReason::Invalid, url, done);
            return;
        }
        Fetched f{std::move(*values), at};
        // Saved before Serve because f is moved away there. A failed save is only logged, and the
        // values are still served.
        self.SaveCache(url, f);
        engine::Log::Info(fmt::format("[RemoteConfig] fetched {} keys from {}", f.values.size(), url));
        self.Serve(std::move(f), done);
    });
}

void RemoteConfig::ActivateAsync(std::function<void(TaskState, bool)> done) {
    if (TakeFailure(Operation::Activate)) {
        Deliver([done = std::move(done)] { done(TaskState::Faulted, false); });
        return;
    }
    Deliver([this, done = std::move(done)] {
        // Evaluated when the task runs, so a fetch completed since the call is included.
        // Activating twice gives true, then false; with nothing fetched it is Completed and false.
        bool changed = fetched_ && !activated_;
        if (changed) {
            // Replaces the whole map, so a key absent from the new fetch returns to its default.
            active_ = fetched_->values;
            activated_ = true;
        }
        done(TaskState::Completed, changed);
    });
}

// An active value that is an empty text still hides the default.
std::string RemoteConfig::GetString(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

// The whole text must be the number: "-7" gives -7, while "42 ", "+42", "4.2" and
// 9223372036854775808, one above the range, give nothing.
std::optional<std::int64_t> RemoteConfig::GetLong(const std::string& key) const {
    std::string text = GetString(key);
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return v;
}

bool RemoteConfig::GetBool(const std::string& key) const {
    std::string t = GetString(key);
    // The cast matters because std::tolower is undefined for negative char values.
    for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t == "true" || t == "1";
}

bool RemoteConfig::HasValue(const std::string& key) const { return active_.count(key) || defaults_.count(key); }

// The map serves as a set: a key found in both sources appears once, and the result is sorted.
std::vector<std::string> RemoteConfig::Keys() const {
    std::map<std::string, bool> all;
    for (auto& [k, v] : defaults_) all[k] = true;
    for (auto& [k, v] : active_) all[k] = true;
    std::vector<std::string> out;
    for (auto& [k, v] : all) out.push_back(k);
    return out;
}

}  // namespace sdk
