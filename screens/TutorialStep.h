#pragma once
// One step of a tutorial phase, on a child object of the scene's
// TutorialController (the object's name is the step's name). Starting it raises
// its entry events, ending it its exit events; its links say which step follows.
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class TutorialController;
class TutorialPhaseSO;

class TutorialStep : public engine::Behaviour {
public:
    float delayBeforeEnter = 0;
    // The phase this step belongs to; the first child step of a phase is its entry step.
    TutorialPhaseSO* tutorialPhaseSO = nullptr;
    bool forceInitializeOnStart = false;
    bool savePhaseOnExit = false;
    engine::Callbacks<> OnEnterPhaseImmediately;
    engine::Callbacks<> OnEnterPhaseAfterDelay;
    engine::Callbacks<> OnExitPhase;
    float delayForActionAfterExitPhase = 0;
    engine::Callbacks<> ActionAfterExitPhase;
    engine::Ref<TutorialStep> nextStep;
    engine::Ref<TutorialStep> nextStepAlternative;
    bool allowOptionsOnLevelFailed = false;
    bool alreadySaved = false;
    engine::Ref<TutorialController> tutorialController;

    // Starts the step: its immediate entry now, its delayed entry after
    // delayBeforeEnter (in real time while play is paused). A delay other than -1
    // replaces delayBeforeEnter for good.
    void InitializePhase(TutorialController* controller, float modifiedDelayBeforeEnter);
    // Drops a pending delayed entry, whichever clock it waits on.
    void CancelInvokeEnterPhaseAfterDelay();
    // Completes the phase once when this step saves it.
    void CheckForSave();
    void DoActionAfterExitPhase() { ActionAfterExitPhase.Invoke(); }

    bool EnterPending() const { return !enterPending_.Finished(); }

private:
    engine::Routine EnterAfterDelay(float delay, bool realTime);
    engine::Coroutine enterPending_;
};
