/*
 * Passes each message to the installed sink or, without one, to stderr with a level prefix and
 * optional colours. The level functions all go through Write, which holds the same mutex that
 * guards the sink and the output switch.
 */
#include "engine/Log.h"

#include <unistd.h>

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {
std::recursive_mutex gMutex;  // a sink may log
bool gEnabled = true;
Log::Sink gSink;

// An unlisted name gives "0", the terminal's reset code, so the text appears in the default
// colour.
const char* AnsiFor(std::string_view name) {
    static const std::map<std::string_view, const char*> codes = {
        {"aqua", "96"},   {"black", "30"},     {"blue", "94"},   {"brown", "33"},   {"cyan", "36"},
        {"darkblue", "34"}, {"fuchsia", "95"}, {"green", "32"},  {"grey", "90"},    {"lightblue", "94"},
        {"lime", "92"},   {"magenta", "35"},   {"maroon", "31"}, {"navy", "34"},    {"olive", "33"},
        {"orange", "33"}, {"purple", "35"},    {"red", "91"},    {"silver", "37"},  {"teal", "36"},
        {"white", "97"},  {"yellow", "93"},
    };
    auto it = codes.find(name);
    return it == codes.end() ? "0" : it->second;
}
}  // namespace

// "<color=red>Hi</color>" becomes code 91, "Hi" and a reset, or plain "Hi" without colour. Tags do
// not nest: a closing tag resets everything.
std::string Log::ToTerminal(std::string_view m, bool useColour) {
    std::string out;
    out.reserve(m.size() + 8);
    size_t i = 0;
    while (i < m.size()) {
        if (m.compare(i, 7, "<color=") == 0) {
            size_t close = m.find('>', i);
            // An opening tag without its ">" is copied as ordinary text.
            if (close != std::string_view::npos) {
                if (useColour) out += fmt::format("\x1b[{}m", AnsiFor(m.substr(i + 7, close - i - 7)));
                i = close + 1;
                continue;
            }
        }
        if (m.compare(i, 8, "</color>") == 0) {
            if (useColour) out += "\x1b[0m";
            i += 8;
            continue;
        }
        out += m[i++];
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    // Tested before the output switch, so a sink gets records even when output is off. It receives
    // the message with its colour tags intact.
    if (gSink) {
        gSink(LogRecord{level, std::string(message), context});
        return;
    }
    if (!gEnabled) return;
    // Output redirected to a file or pipe gets no escape codes.
    bool colour = isatty(fileno(stderr));
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::string text = ToTerminal(message, colour);
    if (colour && level != LogLevel::Info) {
        std::fprintf(stderr, "%s%s%s\x1b[0m\n", level == LogLevel::Error ? "\x1b[31m" : "\x1b[33m", prefix,
                     text.c_str());
    } else {
        std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    }
}

void Log::Info(std::string_view m, const Object* c) { Write(LogLevel::Info, m, c); }
void Log::Warning(std::string_view m, const Object* c) { Write(LogLevel::Warning, m, c); }
void Log::Error(std::string_view m, const Object* c) { Write(LogLevel::Error, m, c); }

void Log::SetEnabled(bool enabled) {
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    gEnabled = enabled;
}
bool Log::Enabled() {
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    return gEnabled;
}
Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    // After the swap the parameter holds the previous sink, which the caller can install again
    // later.
    std::swap(gSink, sink);
    return sink;
}

}  // namespace engine
