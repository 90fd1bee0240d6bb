#pragma once
// A scene's test of one tutorial phase, for gates that act on whether it is done.
#include <functional>
#include <string>

#include "engine/Behaviour.h"

class TutorialPhaseListSO;

class TutorialHelper_CheckPhases : public engine::Behaviour {
public:
    const TutorialPhaseListSO* tutorialPhaseListSO = nullptr;
    std::string phaseToCheckForCompletion;

    bool CheckIfPhaseCompleted() const;
    void CheckPhaseCompletionAndDoAction(const std::function<void()>& actionTrue) const;
    // A missing action is skipped.
    void CheckPhaseCompletionAndDoAction(const std::function<void()>& actionTrue,
                                         const std::function<void()>& actionFalse) const;
};
