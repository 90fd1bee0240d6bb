/*
 * Logs every event, then keeps a copy until MAX_KEPT are held; after that the earliest stay and
 * later ones are only logged, until ClearSent empties the list.
 */
#include "core/AnalyticsRoute.h"

#include <fmt/format.h>

#include "engine/Log.h"

namespace {
constexpr size_t MAX_KEPT = 1024;
}

void AnalyticsRoute::Keep(Sent s) {
    if (sent_.size() < MAX_KEPT) sent_.push_back(std::move(s));
}

void AnalyticsRoute::LogEventNoParams(const std::string& name) {
    engine::Log::Info(fmt::format("[analytics] {}", name));
    Keep({name, {}, 0});
}

void AnalyticsRoute::LogEventNumber(const std::string& name, const std::string& parameter, long long value) {
    engine::Log::Info(fmt::format("[analytics] {} {}={}", name, parameter, value));
    Keep({name, parameter, value});
}
