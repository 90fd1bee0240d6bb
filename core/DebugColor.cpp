/*
 * Builds a log line with an optional colour tag and hands it to the engine log; the header's
 * templates all end in Write.
 */
#include "core/DebugColor.h"

#include <array>

namespace {
// Ordered as the Colors enum, so none gives the empty name and aqua, value 1, gives "aqua".
constexpr std::array<std::string_view, 23> NAMES = {
    "",       "aqua",   "black",     "blue",   "brown",   "cyan",   "darkblue", "fuchsia",
    "green",  "grey",   "lightblue", "lime",   "magenta", "maroon", "navy",     "olive",
    "orange", "purple", "red",       "silver", "teal",    "white",  "yellow",
};
}  // namespace

std::string_view DebugColor::ColorName(Colors color) {
    // A negative value turns into a huge index and so yields the empty name too.
    auto i = static_cast<size_t>(color);
    return i < NAMES.size() ? NAMES[i] : std::string_view{};
}

std::string DebugColor::Line(std::string_view text, Colors color) {
    std::string_view name = ColorName(color);
    if (name.empty()) return std::string(text);
    return fmt::format("<color={}>{}</color>", name, text);
}

void DebugColor::Write(engine::LogLevel level, std::string_view text, const engine::Object* context,
                       Colors color) {
    engine::Log::Write(level, Line(text, color), context);
}
