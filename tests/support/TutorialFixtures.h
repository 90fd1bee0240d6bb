#pragma once
// Tutorial state for tests that play levels or visit the map as a player past
// the tutorial.
#include "engine/Resources.h"
#include "screens/TutorialController.h"
#include "screens/TutorialPhaseListSO.h"

// Saves every authored phase as completed.
inline void CompleteEveryTutorialPhase() {
    for (const TutorialPhaseSO* phase :
         engine::Resources::Load<TutorialPhaseListSO>(TutorialPhaseListSO::ASSET_PATH)->allTutorialPhases)
        if (phase) TutorialController::SaveTutorialCheckpoints(phase->phaseID);
}
