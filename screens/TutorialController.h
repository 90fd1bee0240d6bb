#pragma once
// The scene's tutorial: it chooses the phase that applies to the player's
// progress (a gameplay level, or a map visit after so many levels), starts its
// entry step, saves completed phases and sends each tutorial analytics event once
// per installation. One per scene, not kept across scene changes; on the map it
// is a link of the map-entry chain.
//
// The scene-wide operations other code calls (Initialize, the phase checks, the
// one-shot events) are static and act on the scene's controller; without one
// there is no phase and nothing is sent by action.
#include <string>

#include "core/SingletonPattern.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "screens/IEventRewardable.h"
#include "screens/TutorialEvents.h"
#include "screens/TutorialPhaseSO.h"

class TutorialMenuHelper;
class TutorialPhaseListSO;
class TutorialStep;

class TutorialController : public SingletonPattern<TutorialController>, public IEventRewardable {
public:
    static constexpr const char* CHECKPOINTS = "TutorialCheckpoints";
    static constexpr const char* TUTORIAL_END_LEVEL = "TutorialEnd_CurrentLevel";
    static constexpr const char* TUTORIAL_END_EVENT = "Tutorial_End";

    using TutEventAction = ::TutEventAction;

    TutorialController() { dontDestroy = false; }

    bool selfInitializeOnStart = true;
    // This is the gameplay scene's controller: phases are chosen by level.
    bool gameplayLevel = false;
    engine::Ref<TutorialMenuHelper> tutorialHolder;
    const TutorialPhaseListSO* tutorialPhaseListSO = nullptr;
    bool clickEnabled = false;
    engine::Ref<TutorialStep> currentPhase;
    TutorialPhaseSO* CurrentPhaseSO = nullptr;
    bool SkipNextTutorialEvent = false;
    bool isInitialized = false;
    TutorialEvents tutEvents;
    Continuation DoActionOnEventFinished;

    // A phase was chosen in this scene.
    static inline bool tutorialAvailable = false;
    // The overlay's input blocker is up.
    static inline bool blockerEnabled = true;

    // The scene's controller, or null.
    static TutorialController* Current();
    // The phase the scene's controller runs, or null.
    static const TutorialPhaseSO* RunningPhase();

    // Chooses and starts the phase; once per scene. A level above 0 stands for the current level.
    static void Initialize(int hardcodedLevel, float modifiedDelayBeforeEnter);
    // Starts the phase of that id whether or not it is completed or due; input goes on.
    static void InitializePhaseManually(const std::string& phaseID);
    // Starts the step of that object name; false when there is none.
    static bool ActivateTutorialStep(const std::string& stepName);

    static bool CheckIfPhaseCompleted(const std::string& phaseID);
    // Appends a completed phase id to "TutorialCheckpoints" (not flushed); an id
    // already there is not added again.
    static void SaveTutorialCheckpoints(const std::string& value);
    static std::string LoadTutorialCheckpoints();

    bool CheckCurrentPhaseByID(const std::string& phaseID) const;
    bool CheckCurrentStepByName(const std::string& stepName) const;
    bool CurrentStepHasNoInstructions() const;

    // Step flow, bound to the steps' events and the overlay.
    void InvokeOnExitPhase();
    void InvokeOnExitPhaseAfterDelay(float delay);
    void GoToNextPhase();
    void GoToNextPhaseAlternative();
    void ButtonClicked_TapToContinue();
    void EnableClick() { clickEnabled = true; }
    void DisableClick() { clickEnabled = false; }
    void EnableClickAfterDelay(float delay);
    void EnableNextButton();
    void DisableNextButton();
    void ToggleGraphics(bool enabled);
    void ToggleBlocker(bool enabled);
    void AnimateDeparting();
    void SetButtonNextFullscreenAction() {}
    void ToggleButtonNextFullscreen(bool) {}
    void ActivateTutorialMenu() {}

    // One-shot analytics: each name listed in "JSON/TutorialEvents" is sent once
    // per installation. A name missing from the list cannot be marked as sent, so
    // it is logged and not sent.
    static void LogFirebaseEvent(const std::string& eventName);
    static void LogFirebaseEvent(const std::string& eventName, const std::string& paramName, int paramValue);
    // Sends nothing, once, after SkipNextTutorialEvent was set.
    static void CheckToLogFirebaseEvent(const std::string& eventName);
    // The current step's phase event for the action, except on a replayed level.
    static void CheckFirebaseEventForAction(TutEventAction action, bool ignoreLevelCondition);
    static void CheckFirebaseEventForActionWithCondition(TutEventAction action, int condition,
                                                         bool ignoreLevelCondition);
    // "Tutorial_End" once, and "TutorialEnd_CurrentLevel" moved up to the current level.
    static void TutorialEndEvent();

    // The map-entry link: the map's controller is started by the chain.
    void AssignActionOnFinishedRewarding(Continuation action) override { DoActionOnEventFinished = std::move(action); }
    void CheckRewarding(bool previousRewardableWasSkipped) override;
    void OnEventFinishedRewarding(bool skipped) override;

    void Start() override;

private:
    void InitializeHere(int hardcodedLevel, float modifiedDelayBeforeEnter);
    void InitializePhaseManuallyHere(const std::string& phaseID);
    bool ActivateTutorialStepHere(const std::string& stepName);
    // The first child step of the phase, or null.
    TutorialStep* EntryStepOf(const TutorialPhaseSO* phase) const;
    void StartStep(TutorialStep* step, float modifiedDelayBeforeEnter);
    static void SendOnce(const std::string& eventName, const std::string* paramName, int paramValue);
    static void SendForAction(TutEventAction action, const int* condition, bool ignoreLevelCondition);

    engine::Routine ActionAfterExit(engine::Ref<TutorialStep> step, float delay);
    engine::Routine ExitAfterDelay(float delay);
    engine::Routine EnableClickLater(float delay);
    bool eventsBuilt_ = false;
};
