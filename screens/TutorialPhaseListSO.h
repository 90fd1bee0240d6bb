#pragma once
// Every tutorial phase in the order in which they are chosen. The ids of
// completed phases are kept in the plain preference "TutorialCheckpoints",
// joined by "#".
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "screens/TutorialPhaseSO.h"

class TutorialPhaseListSO : public engine::DataAsset {
public:
    static constexpr const char* TUTORIAL_CHECKPOINTS = "TutorialCheckpoints";
    static constexpr const char* ASSET_PATH = "Tutorial/TutorialPhaseList";

    std::vector<TutorialPhaseSO*> allTutorialPhases;

    // True when one "#"-separated part of the stored ids equals the id exactly.
    static bool IsCompleted(const std::string& phaseID);
    bool CheckIfPhaseCompleted(const std::string& phaseName) const { return IsCompleted(phaseName); }
    // The first phase whose id equals this one ignoring case, or null.
    TutorialPhaseSO* GetPhaseByID(const std::string& phaseID) const;

    void Read(engine::DataAssetReader& r) override;
};
