/*
 * Runs one tutorial step: entry listeners fire at once, a coroutine raises the delayed ones, and
 * leaving can save the phase. The coroutine handle lets a restart or a cancel drop an entry still
 * waiting.
 */
#include "screens/TutorialStep.h"

#include "engine/Time.h"
#include "screens/TutorialController.h"
#include "screens/TutorialPhaseSO.h"

void TutorialStep::InitializePhase(TutorialController* controller, float modifiedDelayBeforeEnter) {
    tutorialController = controller;
    if (modifiedDelayBeforeEnter != -1) delayBeforeEnter = modifiedDelayBeforeEnter;
    // These listeners run before the time scale is read below, so a pause they set puts the
    // delayed entry on real time.
    OnEnterPhaseImmediately.Invoke();
    // A restart replaces a delayed entry still pending from the last start.
    CancelInvokeEnterPhaseAfterDelay();
    enterPending_ = StartCoroutine(EnterAfterDelay(delayBeforeEnter, engine::Time::timeScale() == 0));
}

engine::Routine TutorialStep::EnterAfterDelay(float delay, bool realTime) {
    if (realTime)
        co_await engine::WaitForSecondsRealtime(delay);
    else
        co_await engine::WaitForSeconds(delay);
    OnEnterPhaseAfterDelay.Invoke();
}

void TutorialStep::CancelInvokeEnterPhaseAfterDelay() {
    if (!enterPending_.Finished()) StopCoroutine(enterPending_);
    enterPending_ = {};
}

void TutorialStep::CheckForSave() {
    if (!savePhaseOnExit || alreadySaved || !tutorialPhaseSO) return;
    // Set before the save, so a repeated call stops at the guard.
    alreadySaved = true;
    TutorialController::SaveTutorialCheckpoints(tutorialPhaseSO->phaseID);
    if (tutorialPhaseSO->tutorialEndOnPhase) TutorialController::TutorialEndEvent();
}
