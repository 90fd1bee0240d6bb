#include "economy/PrePlayBoosterHelper.h"

void PrePlayBoosterHelper::CheckUnlimitedBoosterOnPause(bool /*pause*/) {
    ++pauseChecks;
}

void PrePlayBoosterHelper::CheckToSaveTimerOnDisable() {
    ++saveChecks;
    if (initialised) unlimitedRunning = false;
}

void PrePlayBoosterHelper::Init(MissionsBoostersHelperBase* popup) {
    owner = popup;
    initialised = true;
}

void PrePlayBoosterHelper::RefreshState(bool isRecommended) {
    recommended = isRecommended;
}
