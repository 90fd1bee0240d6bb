#include "level/LevelAnalytics.h"

void LevelAnalytics::LogEventMulti(const std::string& eventName, const Parameters& parameters) {
    recorded_.push_back({eventName, parameters});
}

void LevelAnalytics::UserInventoryLogEvent(const std::string& sourceLocation) {
    recorded_.push_back({"User_Inventory", {{sourceLocation, 1}}});
}
