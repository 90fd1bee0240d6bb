#include "level/LevelAnalytics.h"

#include "core/FirebaseAnalyticsManager.h"

void LevelAnalytics::LogEventMulti(const std::string& eventName, const Parameters& parameters) {
    recorded_.push_back({eventName, parameters});
    FirebaseAnalyticsManager::Parameters sent;
    sent.reserve(parameters.size());
    for (const auto& [name, value] : parameters)
        sent.emplace_back(name, value);
    FirebaseAnalyticsManager::Instance()->LogEventMulti(eventName, sent);
}

void LevelAnalytics::UserInventoryLogEvent(const std::string& sourceLocation) {
    recorded_.push_back({"User_Inventory", {{sourceLocation, 1}}});
    FirebaseAnalyticsManager::Instance()->UserInventoryLogEvent(sourceLocation, true);
}
