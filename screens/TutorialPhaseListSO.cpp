#include "screens/TutorialPhaseListSO.h"

#include <sstream>

#include "engine/PlayerPrefs.h"

bool TutorialPhaseListSO::CheckIfPhaseCompleted(const std::string& phaseName) const {
    std::istringstream ids(engine::PlayerPrefs::GetString(TUTORIAL_CHECKPOINTS, ""));
    for (std::string id; std::getline(ids, id, '#');)
        if (id == phaseName) return true;
    return false;
}
