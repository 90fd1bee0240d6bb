#pragma once
// The goal kinds. The numbers are those the goal assets store.
#include <optional>
#include <string_view>

enum class MissionType {
    CLEAR_ALL = 0,
    COLLECT_RED = 1,
    COLLECT_BLUE = 2,
    COLLECT_GREEN = 3,
    COLLECT_YELLOW = 4,
    COLLECT_PURPLE = 5,
    SURVIVE = 6,
    RESCUE = 7,
    COLLECT_BUBBLE = 8,
    HATCH_EGGS = 9,
    COLLECT_PINK = 10,
    COLLECT_CANDY = 11,
    BONUS_LEVEL = 12,
    BOSS = 13,
    COLLECT_DIAMONDS = 14,
};
inline constexpr int MISSION_TYPE_COUNT = 15;

std::string_view MissionTypeName(MissionType type);
