#pragma once
// A win-streak power ball (kind `WinStreak`); `subType` says which power.
#include "chain/Sphere.h"

class Sphere_WinStreakPower : public Sphere {
public:
    enum class WinStreakSubType { ROCKET = 0, HELICOPTER = 1, TNT = 2 };
    WinStreakSubType subType = WinStreakSubType::ROCKET;
};
