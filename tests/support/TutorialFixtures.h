#pragma once
// Tutorial state for tests that play levels or visit the map as a player past
// the tutorial.
#include <string_view>

#include "engine/Resources.h"
#include "screens/TutorialController.h"
#include "screens/TutorialPhaseListSO.h"

// Saves every authored phase as completed, but `except` when one is named.
inline void CompleteEveryTutorialPhase(std::string_view except = {}) {
    for (const TutorialPhaseSO* phase :
         engine::Resources::Load<TutorialPhaseListSO>(TutorialPhaseListSO::ASSET_PATH)->allTutorialPhases)
        if (phase && (except.empty() || phase->phaseID != except))
            TutorialController::SaveTutorialCheckpoints(phase->phaseID);
}
