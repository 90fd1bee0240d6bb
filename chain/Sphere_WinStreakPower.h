#pragma once
// A win-streak power ball (kind `WinStreak`); `subType` says which power. The
// subclasses hold what each power does when it is set off.
#include "chain/Sphere.h"

class Sphere_WinStreakPower : public Sphere {
public:
    enum class WinStreakSubType { ROCKET = 0, HELICOPTER = 1, TNT = 2 };
    bool isActivated = false;
    // False while a placed power is still being inserted like a shot.
    bool isCreated = true;
    bool IsDestroyed = false;
    WinStreakSubType subType = WinStreakSubType::ROCKET;

    bool IsActivated() const override { return isActivated; }
    bool IsCreated() const override { return isCreated; }
    void Activate() override {}
    void OnEnable() override { IsVisibleOnLevel = true; }
    void UpdateRotation(float rollSpeed) override;

protected:
    // The power has gone: its chain looks again for runs where it was.
    void RecheckChain();
};
