/*
 * Runs one of two callbacks depending on whether the configured phase id is among the saved
 * completed ones. The saved ids are read on each call, so a phase completed a moment ago already
 * counts.
 */
#include "screens/TutorialHelper_CheckPhases.h"

#include "screens/TutorialPhaseListSO.h"

bool TutorialHelper_CheckPhases::CheckIfPhaseCompleted() const {
    return TutorialPhaseListSO::IsCompleted(phaseToCheckForCompletion);
}

void TutorialHelper_CheckPhases::CheckPhaseCompletionAndDoAction(const std::function<void()>& actionTrue) const {
    CheckPhaseCompletionAndDoAction(actionTrue, nullptr);
}

void TutorialHelper_CheckPhases::CheckPhaseCompletionAndDoAction(const std::function<void()>& actionTrue,
                                                                 const std::function<void()>& actionFalse) const {
    const auto& action = CheckIfPhaseCompleted() ? actionTrue : actionFalse;
    if (action) action();
}
