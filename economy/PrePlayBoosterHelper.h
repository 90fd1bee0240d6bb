#pragma once
// One pre-play booster slot of the level-start and level-failed popups. What
// the goal popups' base asks of it: the slot's timed unlimited booster keeps
// its countdown across an app pause and is saved when the popup goes. The
// slot's own look, its counts and its unlimited countdown come with the
// booster slots themselves; until then a slot has no countdown running.
#include "engine/Behaviour.h"

class MissionsBoostersHelperBase;

class PrePlayBoosterHelper : public engine::Behaviour {
public:
    // The popup the slot belongs to.
    MissionsBoostersHelperBase* owner = nullptr;
    // The level's recommendation marks this slot.
    bool recommended = false;

    void Init(MissionsBoostersHelperBase* popup);
    void RefreshState(bool isRecommended);

    // Whether the slot has been given its booster.
    bool initialised = false;
    // Whether the slot's timed unlimited booster is running.
    bool unlimitedRunning = false;

    void CheckUnlimitedBoosterOnPause(bool pause);
    void CheckToSaveTimerOnDisable();

    // Calls seen, for the popups' tests.
    int pauseChecks = 0;
    int saveChecks = 0;
};
