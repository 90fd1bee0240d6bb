#pragma once
// Stand-in for the cloud SDK's remote configuration. The game registers defaults,
// fetches, activates what was fetched and reads values by key. The fetch reads one
// JSON object of key to value (a text, a number, or a whole JSON document) from
// the address of the setting ORBCHAIN_REMOTE_CONFIG_URL (http, https or file);
// with no address the defaults are served and no network is needed. A good fetch is
// cached in the save folder with its time and address: a fetch within the cache
// age is answered from it, and so is a fetch that fails while it is there.
// Every completion runs on the main thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

class RemoteConfig {
public:
    static constexpr const char* URL_SETTING = "ORBCHAIN_REMOTE_CONFIG_URL";
    static constexpr const char* TIMEOUT_MS_SETTING = "ORBCHAIN_REMOTE_CONFIG_TIMEOUT_MS";
    static constexpr const char* MAX_BYTES_SETTING = "ORBCHAIN_REMOTE_CONFIG_MAX_BYTES";
    static constexpr int DEFAULT_TIMEOUT_MS = 10000;
    static constexpr int DEFAULT_MAX_BYTES = 1 << 20;
    // Without a Retry-After, a throttled fetch waits this long.
    static constexpr int DEFAULT_THROTTLE_SECONDS = 60;
    static constexpr const char* CACHE_FILE = "remote-config-cache.json";

    using Clock = std::chrono::system_clock;
    enum class TaskState { Completed, Faulted, Canceled };
    enum class LastFetchStatus { Success, Failure, Pending };
    enum class FetchFailureReason { Invalid, Throttled, Error };
    struct ConfigInfo {
        LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
        FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
        Clock::time_point throttledEndTime{};
        Clock::time_point fetchTime{};
    };
    using DefaultValue = std::variant<std::string, int>;
    enum class Operation { SetDefaults, Fetch, Activate };

    static RemoteConfig& DefaultInstance();

    void SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults, std::function<void(TaskState)> done);
    // Fetches unless the cached fetch is younger than `cacheExpiration`.
    void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(TaskState)> done);
    // Makes the fetched values the active ones; true when there were new ones.
    void ActivateAsync(std::function<void(TaskState, bool)> done);
    const ConfigInfo& Info() const { return info_; }

    // The active value as text: the activated fetch's, else the default; empty when none.
    std::string GetString(const std::string& key) const;
    // The active value as a decimal 64-bit integer; nothing when it is not one.
    std::optional<std::int64_t> GetLong(const std::string& key) const;
    // "true" (any case) or "1".
    bool GetBool(const std::string& key) const;
    bool HasValue(const std::string& key) const;
    std::vector<std::string> Keys() const;

    static std::string ReasonName(FetchFailureReason reason);
    static std::string TimeText(Clock::time_point t);

    // Tests: the next call of that operation completes as faulted.
    void FailNext(Operation op);
    // Waits for running fetches and forgets everything but the cache file.
    static void Reset();

private:
    struct Fetched {
        std::map<std::string, std::string> values;
        Clock::time_point time{};
    };

    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    std::optional<Fetched> fetched_;
    bool activated_ = true;
    bool fetching_ = false;
    ConfigInfo info_;
    unsigned failNext_ = 0;
    unsigned generation_ = 0;

    bool TakeFailure(Operation op);
    std::optional<Fetched> LoadCache(const std::string& url) const;
    void SaveCache(const std::string& url, const Fetched& f) const;
    void Serve(Fetched f, std::function<void(TaskState)>& done);
    void Failed(FetchFailureReason reason, const std::string& url, std::function<void(TaskState)>& done);
    void Deliver(std::function<void()> fn);
    static std::optional<std::map<std::string, std::string>> ParseDocument(const std::string& body, std::string& why);
};

}  // namespace sdk
