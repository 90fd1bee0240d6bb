/*
 * Keeps a record of each event in call order and passes it on to Firebase. The record grows until
 * ClearRecorded is called.
 */
#include "level/LevelAnalytics.h"

#include "core/FirebaseAnalyticsManager.h"

void LevelAnalytics::LogEventMulti(const std::string& eventName, const Parameters& parameters) {
    LogEventMulti(eventName, parameters, {});
}

void LevelAnalytics::LogEventMulti(const std::string& eventName, const Parameters& parameters,
                                   const TextParameters& texts) {
    recorded_.push_back({eventName, parameters, texts});
    // Firebase gets one list, so texts and numbers are merged here, texts first; the record keeps
    // them apart.
    FirebaseAnalyticsManager::Parameters sent;
    sent.reserve(parameters.size() + texts.size());
    for (const auto& [name, value] : texts)
        sent.emplace_back(name, value);
    for (const auto& [name, value] : parameters)
        sent.emplace_back(name, value);
    FirebaseAnalyticsManager::Instance()->LogEventMulti(eventName, sent);
}

void LevelAnalytics::UserInventoryLogEvent(const std::string& sourceLocation) {
    // The source becomes a parameter name with the value 1.
    recorded_.push_back({"User_Inventory", {{sourceLocation, 1}}, {}});
    FirebaseAnalyticsManager::Instance()->UserInventoryLogEvent(sourceLocation, true);
}
