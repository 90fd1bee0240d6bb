#pragma once
// Fill speeds of the dragon power bar, named by level data and the difficulty table.
#include <array>
#include <optional>
#include <string_view>

enum class DracarisType { NORMAL = 0, FAST = 1, SLOW = 2, ULTRA_SLOW = 3, ULTRA_FAST = 4, NORMAL_SLOW = 5 };

inline constexpr std::array<std::string_view, 6> DRACARIS_TYPE_NAMES = {
    "NORMAL", "FAST", "SLOW", "ULTRA_SLOW", "ULTRA_FAST", "NORMAL_SLOW"};

inline std::string_view DracarisTypeName(DracarisType type) {
    auto i = static_cast<size_t>(type);
    return i < DRACARIS_TYPE_NAMES.size() ? DRACARIS_TYPE_NAMES[i] : std::string_view{};
}

// A value by its name in any letter case ("fast" selects FAST); nothing for an unknown name.
inline std::optional<DracarisType> ParseDracarisType(std::string_view name) {
    for (size_t i = 0; i < DRACARIS_TYPE_NAMES.size(); ++i) {
        std::string_view n = DRACARIS_TYPE_NAMES[i];
        if (n.size() != name.size()) continue;
        bool same = true;
        for (size_t c = 0; c < n.size() && same; ++c) {
            char ch = name[c];
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
            same = ch == n[c];
        }
        if (same) return static_cast<DracarisType>(i);
    }
    return std::nullopt;
}
