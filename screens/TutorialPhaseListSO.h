#pragma once
// The tutorial's phases, as far as others ask whether one is done: the ids of
// completed phases are kept in the plain preference "TutorialCheckpoints",
// joined by "#".
#include <string>

#include "engine/DataAsset.h"

class TutorialPhaseListSO : public engine::DataAsset {
public:
    static constexpr const char* TUTORIAL_CHECKPOINTS = "TutorialCheckpoints";

    // True when the completed ids hold exactly that id; no side effect.
    bool CheckIfPhaseCompleted(const std::string& phaseName) const;
};
