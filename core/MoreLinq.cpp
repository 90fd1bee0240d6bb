/*
 * Writes the error lines for MaxBy and MinBy outside the templates, so their header needs neither
 * fmt nor the log.
 */
#include "core/MoreLinq.h"

#include <fmt/format.h>

#include "engine/Log.h"

void MoreLinq::ReportEmpty(std::string_view operation) {
    engine::Log::Error(fmt::format("{}: {}", operation, NO_ELEMENTS));
}

void MoreLinq::ReportMissing(std::string_view operation, std::string_view argument) {
    engine::Log::Error(fmt::format("{}: Value cannot be null. (Parameter '{}')", operation, argument));
}
