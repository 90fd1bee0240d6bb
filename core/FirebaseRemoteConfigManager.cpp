/*
 * Brings the remote configuration up in a chain of callbacks: load the editor lists, wait for the
 * cloud services, register the defaults, fetch, activate, announce. Each step starts the next from
 * its completion callback, so the order holds without any polling. The getters read from the same
 * SDK instance at any time. What they return before the announcement may still be a default, so
 * code that needs server values checks DataLoadedFromServer or waits for the event.
 */
#include "core/FirebaseRemoteConfigManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/DebugColor.h"
#include "core/FirebaseInitialization.h"
#include "core/FirstSceneController.h"
#include "engine/Log.h"
#include "engine/Resources.h"

using sdk::RemoteConfig;

namespace {
// The asynchronous callbacks hold this reference instead of the raw pointer: it tests false once
// the manager is gone, and a late answer is then dropped.
engine::Ref<FirebaseRemoteConfigManager> Self(FirebaseRemoteConfigManager* m) { return engine::Ref(m); }
}  // namespace

// The fallback lets the getters work before InitializeFirebaseRemoteConfig has stored the pointer.
sdk::RemoteConfig& FirebaseRemoteConfigManager::Config() const {
    return RemoteConfigInstance ? *RemoteConfigInstance : RemoteConfig::DefaultInstance();
}

void FirebaseRemoteConfigManager::LoadEditorDefaults(std::vector<RemoteConfigStringKeyValue>& strings,
                                                     std::vector<RemoteConfigIntKeyValue>& ints) {
    auto text = engine::Resources::LoadText(DEFAULTS_PATH);
    if (!text) {
        engine::Log::Error(fmt::format("[RemoteConfig] no defaults at '{}'", DEFAULTS_PATH));
        return;
    }
    try {
        auto j = nlohmann::ordered_json::parse(*text);
        const auto& texts = j.at("defaultStringValues");
        for (auto it = texts.begin(); it != texts.end(); ++it) strings.push_back({it.key(), it->get<std::string>()});
        for (const auto& key : j.at("documents")) {
            std::string k = key.get<std::string>();
            auto doc = engine::Resources::LoadText("RemoteConfig/" + k);
            // A missing document costs only its own key; the remaining ones still load.
            if (!doc)
                engine::Log::Error(fmt::format("[RemoteConfig] the default document of '{}' is missing", k));
            else
                strings.push_back({k, *doc});
        }
        const auto& numbers = j.at("defaultIntValues");
        for (auto it = numbers.begin(); it != numbers.end(); ++it) ints.push_back({it.key(), it->get<int>()});
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("[RemoteConfig] the defaults at '{}' are malformed: {}", DEFAULTS_PATH, e.what()));
        // Entries read before the exception are already in the lists, for instance all texts when
        // a number is malformed. Clearing both keeps the result all or nothing.
        strings.clear();
        ints.clear();
    }
}

void FirebaseRemoteConfigManager::Awake() {
    SingletonPattern::Awake();
    if (!IsTheInstance()) return;
    // Lists that already hold entries take precedence: one entry in either of them is enough to
    // keep the asset from being read.
    if (defaultStringValues.empty() && defaultIntValues.empty())
        LoadEditorDefaults(defaultStringValues, defaultIntValues);
}

void FirebaseRemoteConfigManager::Start() {
    if (!IsTheInstance()) return;
    // The cloud event is raised only once, so a manager starting after it would wait forever; the
    // flag covers that case.
    if (FirebaseInitialization::FirebaseInitialized) {
        InitializeFirebaseRemoteConfig();
        return;
    }
    waitForCloud_ = FirebaseInitialization::OnFirebaseInitialized.Connect(this, [this] {
        waitForCloud_.Disconnect();
        InitializeFirebaseRemoteConfig();
    });
}

void FirebaseRemoteConfigManager::OnDestroy() {
    waitForCloud_.Disconnect();
    SingletonPattern::OnDestroy();
}

void FirebaseRemoteConfigManager::InitializeFirebaseRemoteConfig() {
    // Set before the asynchronous work begins, so a second call cannot register the defaults or
    // fetch again.
    if (initialized_) return;
    initialized_ = true;
    RemoteConfigInstance = &RemoteConfig::DefaultInstance();
    // A key given twice is an authoring slip: the first value stands and the road goes on.
    auto add = [this](const std::string& key, RemoteConfig::DefaultValue value) {
        // emplace leaves an existing key alone. Texts are added before numbers, so a key in both
        // lists keeps its text: "a" = "x" followed by "a" = 5 stays "x".
        if (!defaultValues.emplace(key, std::move(value)).second)
            engine::Log::Error(fmt::format("[RemoteConfig] the default key '{}' is given twice; the first value is kept", key));
    };
    // An entry with an empty text is not registered at all, whereas a number of 0 below is a valid
    // default.
    for (auto& e : defaultStringValues)
        if (!e.key.empty() && !e.value.empty()) add(e.key, e.value);
    for (auto& e : defaultIntValues)
        if (!e.key.empty()) add(e.key, e.value);
    auto self = Self(this);
    RemoteConfigInstance->SetDefaultsAsync(defaultValues, [self](RemoteConfig::TaskState state) {
        if (!self) return;
        if (state == RemoteConfig::TaskState::Completed)
            engine::Log::Info("[RemoteConfig] defaults set");
        else
            engine::Log::Error("[RemoteConfig] setting the defaults was cancelled or failed");
        // The fetch goes ahead even if the defaults could not be set, since server values are
        // useful without them.
        self->FetchDataAsync();
    });
}

void FirebaseRemoteConfigManager::FetchDataAsync() {
    engine::Log::Info("Fetching data...");
    // An age of 0 accepts no cached values, so the development mode sees server changes at once;
    // otherwise values up to 915 seconds old are reused.
    auto age = std::chrono::seconds(FirstSceneController::debugModeEnabled ? 0 : CACHE_SECONDS);
    auto self = Self(this);
    Config().FetchAsync(age, [self](RemoteConfig::TaskState state) {
        if (self) self->FetchComplete(state);
    });
}

void FirebaseRemoteConfigManager::FetchComplete(RemoteConfig::TaskState state) {
    if (state == RemoteConfig::TaskState::Canceled)
        engine::Log::Info("Fetch canceled.");
    else if (state == RemoteConfig::TaskState::Faulted)
        engine::Log::Info("Fetch encountered an error.");
    else
        engine::Log::Info("Fetch completed successfully!");

    // The task state above is only logged. Whether to go on is decided by the SDK's record of the
    // last fetch, and only Success reaches the activation.
    const RemoteConfig::ConfigInfo& info = Config().Info();
    switch (info.lastFetchStatus) {
        case RemoteConfig::LastFetchStatus::Pending:
            engine::Log::Info("Latest Fetch call still pending.");
            return;
        case RemoteConfig::LastFetchStatus::Failure:
            switch (info.lastFetchFailureReason) {
                case RemoteConfig::FetchFailureReason::Throttled:
                    engine::Log::Error("RC Fetch throttled until " + RemoteConfig::TimeText(info.throttledEndTime));
                    return;
                case RemoteConfig::FetchFailureReason::Error:
                    engine::Log::Error("RC Fetch failed for unknown reason " +
                                       RemoteConfig::ReasonName(info.lastFetchFailureReason));
                    return;
                case RemoteConfig::FetchFailureReason::Invalid:
                    return;
            }
            return;
        case RemoteConfig::LastFetchStatus::Success:
            break;
    }
    auto self = Self(this);
    Config().ActivateAsync([self](RemoteConfig::TaskState activation, bool) {
        if (!self) return;
        // An activation that did not complete leaves the fetched values inactive:
        // announcing them would apply the old ones as if they were new.
        if (activation != RemoteConfig::TaskState::Completed) {
            engine::Log::Error("[RemoteConfig] activating the fetched values failed; the editor values stay");
            return;
        }
        engine::Log::Info(fmt::format("Remote data loaded and ready (last fetch time {}).",
                                      RemoteConfig::TimeText(self->Config().Info().fetchTime)));
        // The flag goes up before the event, so a listener that asks DataLoadedFromServer while
        // responding gets true.
        self->dataLoadedFromServer_ = true;
        DataLoadedFromServerEvent.Invoke();
    });
}

std::string FirebaseRemoteConfigManager::GetStringValue(const std::string& key) const {
    return Config().GetString(key);
}

std::optional<int> FirebaseRemoteConfigManager::GetIntValue(const std::string& key) const {
    auto v = Config().GetLong(key);
    if (!v) {
        engine::Log::Error(fmt::format("[RemoteConfig] '{}' holds no whole number: '{}'", key, GetStringValue(key)));
        return std::nullopt;
    }
    // Checked before the narrowing cast, which would otherwise change the number: 3000000000
    // exceeds 2147483647 and yields nothing instead of a negative value.
    if (*v < INT32_MIN || *v > INT32_MAX) {
        engine::Log::Error(fmt::format("[RemoteConfig] '{}' holds {}, outside the 32-bit range", key, *v));
        return std::nullopt;
    }
    return static_cast<int>(*v);
}

bool FirebaseRemoteConfigManager::GetBoolValue(const std::string& key) const { return Config().GetBool(key); }

void FirebaseRemoteConfigManager::DisplayAllKeys() const {
    engine::Log::Info("Current Keys:");
    for (auto& k : Config().Keys()) engine::Log::Info("    " + k);
}
