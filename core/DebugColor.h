#pragma once
// The program's coloured debug log. A coloured line is written as
// "<color=name>text</color>", which the engine's log shows in colour on a terminal.
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Object.h"

class DebugColor {
public:
    enum class Colors {
        none,
        aqua,
        black,
        blue,
        brown,
        cyan,
        darkblue,
        fuchsia,
        green,
        grey,
        lightblue,
        lime,
        magenta,
        maroon,
        navy,
        olive,
        orange,
        purple,
        red,
        silver,
        teal,
        white,
        yellow
    };

    // `message` is anything with a text form: a text, a number, an engine object (its name).
    template <class M>
    static void Log(const M& message, Colors color) {
        Write(engine::LogLevel::Info, Text(message), nullptr, color);
    }
    template <class M>
    static void Log(const M& message, const engine::Object* context, Colors color) {
        Write(engine::LogLevel::Info, Text(message), context, color);
    }
    template <class M>
    static void LogWarning(const M& message, Colors color) {
        Write(engine::LogLevel::Warning, Text(message), nullptr, color);
    }
    template <class M>
    static void LogWarning(const M& message, const engine::Object* context, Colors color) {
        Write(engine::LogLevel::Warning, Text(message), context, color);
    }
    template <class M>
    static void LogError(const M& message, Colors color) {
        Write(engine::LogLevel::Error, Text(message), nullptr, color);
    }
    template <class M>
    static void LogError(const M& message, const engine::Object* context, Colors color) {
        Write(engine::LogLevel::Error, Text(message), context, color);
    }

    // The colour's name as the line carries it ("aqua"); empty for none.
    static std::string_view ColorName(Colors color);
    // The text as it is written with that colour.
    static std::string Line(std::string_view text, Colors color);

private:
    template <class M>
    static std::string Text(const M& message) {
        if constexpr (std::is_convertible_v<const M&, std::string_view>)
            return std::string(std::string_view(message));
        else if constexpr (std::is_convertible_v<const M&, const engine::Object*>)
            return message ? static_cast<const engine::Object*>(message)->name() : std::string("null");
        else
            return fmt::format("{}", message);
    }
    static void Write(engine::LogLevel level, std::string_view text, const engine::Object* context,
                      Colors color);
};
