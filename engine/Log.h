#pragma once
// The program's log: three levels, an optional context object, and a sink that
// tests can capture. "<color=name>" tags become terminal colours on a terminal.
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogRecord {
    LogLevel level;
    std::string message;
    const Object* context;
};

class Log {
public:
    using Sink = std::function<void(const LogRecord&)>;

    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    // Switches all output off (the records still reach an installed sink).
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Replaces the terminal output; an empty sink restores it. Returns the previous one.
    static Sink SetSink(Sink sink);
    // Terminal text for a message: colour tags turned into escape codes or stripped.
    static std::string ToTerminal(std::string_view message, bool useColour);
};

}  // namespace engine
