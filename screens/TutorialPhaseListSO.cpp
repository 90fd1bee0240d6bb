/*
 * Answers whether a phase id is saved as completed and finds phases by id. The two compare
 * differently: completion needs the exact id, the lookup ignores case.
 */
#include "screens/TutorialPhaseListSO.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/DataAssetReader.h"
#include "engine/PlayerPrefs.h"

bool TutorialPhaseListSO::IsCompleted(const std::string& phaseID) {
    std::istringstream ids(engine::PlayerPrefs::GetString(TUTORIAL_CHECKPOINTS, ""));
    // Whole parts are compared, so a stored "intro10" does not make "intro1" count as completed.
    for (std::string id; std::getline(ids, id, '#');)
        if (id == phaseID) return true;
    return false;
}

TutorialPhaseSO* TutorialPhaseListSO::GetPhaseByID(const std::string& phaseID) const {
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    const std::string wanted = lower(phaseID);
    for (TutorialPhaseSO* phase : allTutorialPhases)
        if (phase && lower(phase->phaseID) == wanted) return phase;
    return nullptr;
}

void TutorialPhaseListSO::Read(engine::DataAssetReader& r) {
    r.Field("allTutorialPhases", allTutorialPhases);
}
