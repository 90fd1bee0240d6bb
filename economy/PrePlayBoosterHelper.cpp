#include "economy/PrePlayBoosterHelper.h"

void PrePlayBoosterHelper::CheckUnlimitedBoosterOnPause(bool /*pause*/) {
    ++pauseChecks;
}

void PrePlayBoosterHelper::CheckToSaveTimerOnDisable() {
    ++saveChecks;
    if (initialised) unlimitedRunning = false;
}
