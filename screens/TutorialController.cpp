#include "screens/TutorialController.h"

#include <sstream>

#include "engine/PlayerPrefs.h"
#include "level/LevelController.h"

namespace {
const TutorialController::Phase PHASES[] = {
    {TutorialController::FIRST_LEVEL_PHASE, TutorialController::FIRST_LEVEL, true, false},
};
}

void TutorialController::Initialize(int hardcodedLevel, float /*modifiedDelayBeforeEnter*/) {
    int level = hardcodedLevel > 0 ? hardcodedLevel : LevelController::GetCurrentLevel();
    tutorialAvailable = false;
    for (const auto& phase : PHASES)
        if (phase.level == level && !CheckIfPhaseCompleted(phase.phaseID)) {
            CurrentPhaseSO = phase;
            tutorialAvailable = true;
            return;
        }
    blockerEnabled = false;
    CurrentPhaseSO = TutorialPhaseSO{};
}

bool TutorialController::CheckIfPhaseCompleted(const std::string& phaseID) {
    std::stringstream saved(engine::PlayerPrefs::GetString(CHECKPOINTS, ""));
    for (std::string id; std::getline(saved, id, '#');)
        if (id == phaseID) return true;
    return false;
}

void TutorialController::SaveTutorialCheckpoints(const std::string& value) {
    std::string saved = engine::PlayerPrefs::GetString(CHECKPOINTS, "");
    engine::PlayerPrefs::SetString(CHECKPOINTS, saved.empty() ? value : saved + "#" + value);
}

void TutorialController::OnLevelWon() {
    if (tutorialAvailable && !CheckIfPhaseCompleted(CurrentPhaseSO.phaseID))
        SaveTutorialCheckpoints(CurrentPhaseSO.phaseID);
    tutorialAvailable = false;
}
