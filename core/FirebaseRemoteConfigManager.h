#pragma once
// The remote configuration for the run: registers the editor defaults, fetches
// once (cache age 915 s, none in the development mode), activates, then sets
// DataLoadedFromServer and raises DataLoadedFromServerEvent. Any failure on the
// way ends the road with a log line: the editor values then stay for the run.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/SingletonPattern.h"
#include "engine/Event.h"
#include "sdk/RemoteConfig.h"

struct RemoteConfigStringKeyValue {
    std::string key;
    std::string value;
};

struct RemoteConfigIntKeyValue {
    std::string key;
    int value = 0;
};

class FirebaseRemoteConfigManager : public SingletonPattern<FirebaseRemoteConfigManager> {
public:
    static constexpr int CACHE_SECONDS = 915;
    // The editor data: plain values and the documents, one file a key, under assets/RemoteConfig/.
    static constexpr const char* DEFAULTS_PATH = "RemoteConfig/Defaults";

    bool DataLoadedFromServer() const { return dataLoadedFromServer_; }
    // Raised once, after a fetch succeeded and its values were activated.
    static inline engine::Event<> DataLoadedFromServerEvent;

    sdk::RemoteConfig* RemoteConfigInstance = nullptr;
    std::map<std::string, sdk::RemoteConfig::DefaultValue> defaultValues;
    std::vector<RemoteConfigStringKeyValue> defaultStringValues;
    std::vector<RemoteConfigIntKeyValue> defaultIntValues;

    std::string GetStringValue(const std::string& key) const;
    // The value as a 32-bit integer; nothing (with an error line naming the key)
    // when it is not a whole number or lies outside the 32-bit range.
    std::optional<int> GetIntValue(const std::string& key) const;
    bool GetBoolValue(const std::string& key) const;
    void DisplayAllKeys() const;

    // The editor lists as authored under assets/; empty (and logged) when unreadable.
    static void LoadEditorDefaults(std::vector<RemoteConfigStringKeyValue>& strings,
                                   std::vector<RemoteConfigIntKeyValue>& ints);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitializeFirebaseRemoteConfig();
    void FetchDataAsync();
    void FetchComplete(sdk::RemoteConfig::TaskState state);

private:
    bool dataLoadedFromServer_ = false;
    bool initialized_ = false;
    engine::ScopedConnection waitForCloud_;
    sdk::RemoteConfig& Config() const;
};
