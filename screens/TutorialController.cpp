/*
 * Picks at most one phase from the list per initialization, starts its entry step and then moves
 * from step to step as step events and taps ask. The static functions find the scene's controller
 * through Current and hand over to its members. The statics tutorialAvailable and blockerEnabled
 * outlive a scene, so each scene has to set them afresh. Start builds the event list before it
 * chooses a phase, so whatever a starting step sends finds the list and counters ready.
 * currentPhase holds a step, while CurrentPhaseSO holds the phase, and analytics pass through
 * SendOnce, which checks and updates the sent list.
 */
#include "screens/TutorialController.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "core/FirebaseAnalyticsManager.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "level/LevelController.h"
#include "screens/SceneInput.h"
#include "screens/TutorialMenuHelper.h"
#include "screens/TutorialPhaseListSO.h"
#include "screens/TutorialStep.h"

using engine::PlayerPrefs;

namespace {
// The size test comes first because std::equal reads as many characters from b as a has. The
// lambda takes unsigned char because std::tolower is undefined for negative char values.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}
}  // namespace

// The registered instance can be one that is already marked for destruction, for example while
// scenes change. It is passed over then, and the scene is searched for a live controller instead.
TutorialController* TutorialController::Current() {
    if (TutorialController* t = instance.get(); t && !t->IsDestroyPending() && !t->gameObject()->IsDestroyPending())
        return t;
    return engine::FindObjectOfType<TutorialController>();
}

// tutorialAvailable is tested as well as the controller, so the answer is null until a phase has
// been chosen.
const TutorialPhaseSO* TutorialController::RunningPhase() {
    const TutorialController* t = Current();
    return tutorialAvailable && t ? t->CurrentPhaseSO : nullptr;
}

void TutorialController::Start() {
    tutEvents = TutorialEvents::Build();
    eventsBuilt_ = true;
    // Level 0 means "use the current level". A controller driven by the map-entry chain leaves
    // this flag off and is started by CheckRewarding.
    if (selfInitializeOnStart) InitializeHere(0, -1);
}

// --- choosing the phase --------------------------------------------------------

void TutorialController::Initialize(int hardcodedLevel, float modifiedDelayBeforeEnter) {
    if (TutorialController* t = Current()) {
        t->InitializeHere(hardcodedLevel, modifiedDelayBeforeEnter);
        return;
    }
    // With no controller nothing else would reset these statics, and the values of the previous
    // scene would still be read here.
    tutorialAvailable = false;
    blockerEnabled = false;
}

void TutorialController::InitializeHere(int hardcodedLevel, float modifiedDelayBeforeEnter) {
    // The first call decides the phase. Later ones return before they touch the statics, the steps
    // or the chain callback.
    if (isInitialized) return;
    tutorialAvailable = false;
    blockerEnabled = true;

    TutorialPhaseSO* chosen = nullptr;
    if (tutorialPhaseListSO) {
        const int level = hardcodedLevel > 0 ? hardcodedLevel : LevelController::GetCurrentLevel();
        // The unlock level is the next one to play, so with unlock level 6 the player has passed
        // 5. On the map a phase with afterGameplayLevel 5 is then due, and one with 8 is due only
        // with lesserOrEqualCheck, since 5 <= 8.
        const int passed = LevelController::GetUnlockLevel() - 1;
        for (TutorialPhaseSO* phase : tutorialPhaseListSO->allTutorialPhases) {
            if (!phase) continue;
            const bool due = gameplayLevel ? phase->onGameplayLevel == level
                                           : passed == phase->afterGameplayLevel ||
                                                 (phase->lesserOrEqualCheck && passed <= phase->afterGameplayLevel);
            // The list order is the priority: the first phase that is due and not completed wins,
            // even if later ones are due too.
            if (due && !CheckIfPhaseCompleted(phase->phaseID)) {
                chosen = phase;
                break;
            }
        }
    }

    if (chosen) {
        CurrentPhaseSO = chosen;
        tutorialAvailable = true;
        TutorialStep* entry = EntryStepOf(chosen);
        currentPhase = entry;
        engine::Log::Info(fmt::format("[tut] phase {} with step {}", chosen->phaseID, entry ? entry->name() : "none"));
        // On this path the chain callback is not run, because the tutorial now holds the visit.
        // The other two paths end the link at once by reporting it as skipped.
        if (entry && entry->forceInitializeOnStart) {
            StartStep(entry, modifiedDelayBeforeEnter);
            // The map-entry chain holds input off while it runs; the phase takes the visit over.
            SceneInput::SetEnabled(true);
            engine::Log::Info("[klik] input on for the tutorial");
        } else {
            // Nothing starts by itself: steps can still be started by name, but the
            // scene must not be left without input or with the blocker up.
            engine::Log::Warning(fmt::format(
                "[tut] phase {} has no entry step that starts by itself; input stays with the scene", chosen->phaseID));
            blockerEnabled = false;
            SceneInput::SetEnabled(true);
            OnEventFinishedRewarding(true);
        }
    } else {
        blockerEnabled = false;
        if (tutorialHolder) tutorialHolder->gameObject()->SetActive(false);
        // Every child is hidden, not only steps. StartStep switches a step and the overlay on
        // again if one is asked for later.
        for (engine::Transform* child : transform()->children())
            child->gameObject()->SetActive(false);
        OnEventFinishedRewarding(true);
    }
    isInitialized = true;
}

// Looks at direct children in their order and compares phase pointers, so the order of the
// children decides which step of a phase is its entry.
TutorialStep* TutorialController::EntryStepOf(const TutorialPhaseSO* phase) const {
    for (engine::Transform* child : transform()->children())
        if (auto* step = child->gameObject()->GetComponent<TutorialStep>(); step && step->tutorialPhaseSO == phase)
            return step;
    return nullptr;
}

// Every step start goes through here. currentPhase is set before InitializePhase runs, so code
// called from the step already sees it as the current one. The delay is handed on to the step
// unchanged.
void TutorialController::StartStep(TutorialStep* step, float modifiedDelayBeforeEnter) {
    currentPhase = step;
    // A scene without a phase hid its steps and overlay; a phase started later brings them back.
    step->gameObject()->SetActive(true);
    if (tutorialHolder) {
        tutorialHolder->gameObject()->SetActive(true);
        tutorialHolder->Show();
    }
    step->InitializePhase(this, modifiedDelayBeforeEnter);
}

// Input is switched on in every outcome, so a caller that turned it off is not left without it
// when the scene has no controller or the id is unknown.
void TutorialController::InitializePhaseManually(const std::string& phaseID) {
    if (TutorialController* t = Current()) {
        t->InitializePhaseManuallyHere(phaseID);
        return;
    }
    engine::Log::Warning(fmt::format("[tut] phase {} asked for in a scene without a tutorial", phaseID));
    SceneInput::SetEnabled(true);
}

// Ids are compared exactly here, case included, unlike in CheckCurrentPhaseByID. isInitialized is
// neither tested nor set, so this works after the automatic choice as well. An unknown id leaves
// the running phase as it was.
void TutorialController::InitializePhaseManuallyHere(const std::string& phaseID) {
    blockerEnabled = true;
    TutorialPhaseSO* phase = nullptr;
    if (tutorialPhaseListSO)
        for (TutorialPhaseSO* p : tutorialPhaseListSO->allTutorialPhases)
            if (p && p->phaseID == phaseID) {
                phase = p;
                break;
            }
    if (phase) {
        CurrentPhaseSO = phase;
        tutorialAvailable = true;
        TutorialStep* entry = EntryStepOf(phase);
        // An entry step that does not start by itself still becomes the current step, so the name
        // checks and the events by action refer to it.
        if (entry) currentPhase = entry;
        if (entry && entry->forceInitializeOnStart) StartStep(entry, -1);
    } else {
        engine::Log::Warning(fmt::format("[tut] no phase {} to start", phaseID));
    }
    SceneInput::SetEnabled(true);
}

bool TutorialController::ActivateTutorialStep(const std::string& stepName) {
    TutorialController* t = Current();
    return t && t->ActivateTutorialStepHere(stepName);
}

bool TutorialController::ActivateTutorialStepHere(const std::string& stepName) {
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() != stepName) continue;
        auto* step = child->gameObject()->GetComponent<TutorialStep>();
        // An object with the right name but no TutorialStep does not end the search; a later child
        // of the same name can still match.
        if (!step) continue;
        StartStep(step, -1);
        return true;
    }
    return false;
}

// --- completed phases ------------------------------------------------------------

bool TutorialController::CheckIfPhaseCompleted(const std::string& phaseID) {
    return TutorialPhaseListSO::IsCompleted(phaseID);
}

// Saving "b" after "a" stores "a#b". The reader splits at "#", so a phase id must not contain that
// character. CHECKPOINTS has to stay the same key as TutorialPhaseListSO::TUTORIAL_CHECKPOINTS,
// which the completed check reads.
void TutorialController::SaveTutorialCheckpoints(const std::string& value) {
    if (value.empty() || CheckIfPhaseCompleted(value)) return;
    const std::string done = LoadTutorialCheckpoints();
    PlayerPrefs::SetString(CHECKPOINTS, done.empty() ? value : done + "#" + value);
}

std::string TutorialController::LoadTutorialCheckpoints() { return PlayerPrefs::GetString(CHECKPOINTS, ""); }

bool TutorialController::CheckCurrentPhaseByID(const std::string& phaseID) const {
    return CurrentPhaseSO && EqualsIgnoringCase(CurrentPhaseSO->phaseID, phaseID);
}

bool TutorialController::CheckCurrentStepByName(const std::string& stepName) const {
    return currentPhase && EqualsIgnoringCase(currentPhase->name(), stepName);
}

// The answer is the step's allowOptionsOnLevelFailed flag; no message or pointer is examined.
bool TutorialController::CurrentStepHasNoInstructions() const {
    return currentPhase && currentPhase->allowOptionsOnLevelFailed;
}

// --- step flow -------------------------------------------------------------------

void TutorialController::InvokeOnExitPhase() {
    // The step is kept in a local because handlers of OnExitPhase may move currentPhase on. Saving
    // and the delayed action come before the event for the same reason: both must belong to the
    // step being left.
    TutorialStep* step = currentPhase.get();
    if (!step) return;
    step->CheckForSave();
    if (step->delayForActionAfterExitPhase > 0)
        StartCoroutine(ActionAfterExit(engine::Ref<TutorialStep>(step), step->delayForActionAfterExitPhase));
    step->OnExitPhase.Invoke();
}

engine::Routine TutorialController::ActionAfterExit(engine::Ref<TutorialStep> step, float delay) {
    co_await engine::WaitForSecondsRealtime(delay);
    // The step can be destroyed during the wait, so the reference is tested again before use.
    if (step) step->DoActionAfterExitPhase();
}

void TutorialController::InvokeOnExitPhaseAfterDelay(float delay) { StartCoroutine(ExitAfterDelay(delay)); }

engine::Routine TutorialController::ExitAfterDelay(float delay) {
    co_await engine::WaitForSecondsRealtime(delay);
    // currentPhase is read after the wait, so this exits whichever step is current by then, not
    // necessarily the one that asked for the delay.
    InvokeOnExitPhase();
}

void TutorialController::GoToNextPhase() {
    TutorialStep* step = currentPhase.get();
    if (!step) return;
    // A delayed entry still pending on the old step is cancelled first, or it could fire after the
    // next step has started. Without a next step the current one stays current.
    step->CancelInvokeEnterPhaseAfterDelay();
    step->CheckForSave();
    if (TutorialStep* next = step->nextStep.get()) StartStep(next, -1);
}

void TutorialController::GoToNextPhaseAlternative() {
    TutorialStep* step = currentPhase.get();
    if (!step) return;
    step->CheckForSave();
    if (TutorialStep* next = step->nextStepAlternative.get()) StartStep(next, -1);
}

void TutorialController::ButtonClicked_TapToContinue() {
    if (!clickEnabled) return;
    // The button is hidden before the exit handlers run, so a handler that starts the next step
    // can show it again.
    DisableNextButton();
    InvokeOnExitPhase();
    // Cleared after the handlers, so clicks enabled directly by one of them are switched off
    // again, while an EnableClickAfterDelay they started takes effect later.
    clickEnabled = false;
}

void TutorialController::EnableClickAfterDelay(float delay) { StartCoroutine(EnableClickLater(delay)); }

engine::Routine TutorialController::EnableClickLater(float delay) {
    co_await engine::WaitForSeconds(delay);
    clickEnabled = true;
}

void TutorialController::EnableNextButton() {
    if (tutorialHolder && tutorialHolder->buttonTapToContinue)
        tutorialHolder->buttonTapToContinue->gameObject()->SetActive(true);
}

void TutorialController::DisableNextButton() {
    if (tutorialHolder && tutorialHolder->buttonTapToContinue)
        tutorialHolder->buttonTapToContinue->gameObject()->SetActive(false);
}

void TutorialController::ToggleGraphics(bool enabled) {
    if (tutorialHolder) tutorialHolder->ToggleGraphics(enabled);
}

// The overlay sets blockerEnabled itself, so the flag is written here only when there is no
// overlay. Either way it follows the request.
void TutorialController::ToggleBlocker(bool enabled) {
    if (tutorialHolder)
        tutorialHolder->ToggleBlocker(enabled);
    else
        blockerEnabled = enabled;
}

void TutorialController::AnimateDeparting() {
    if (tutorialHolder) tutorialHolder->AnimateDeparting();
}

// --- the map-entry link ------------------------------------------------------------

void TutorialController::CheckRewarding(bool previousRewardableWasSkipped) {
    // The short delay of 0.1 is asked for only when the previous link of the chain was not
    // skipped.
    InitializeHere(0, previousRewardableWasSkipped ? -1.0f : 0.1f);
}

void TutorialController::OnEventFinishedRewarding(bool skipped) {
    if (DoActionOnEventFinished) {
        // The chain's next link may replace this callback while it runs.
        Continuation action = DoActionOnEventFinished;
        action(skipped);
    }
}

// --- one-shot analytics --------------------------------------------------------------

void TutorialController::SendOnce(const std::string& eventName, const std::string* paramName, int paramValue) {
    engine::Log::Info(paramName ? fmt::format("[event] LOG FIREBASE EVENT: {}, paramName: {}, paramValue: {}",
                                              eventName, *paramName, paramValue)
                                : "[event] LOG FIREBASE EVENT: " + eventName);
    TutorialController* t = Current();
    TutorialEvents loaded;
    // Both branches are lvalues, so this refers to the controller's own list or to the local one,
    // never to a copy, and SaveEvent marks the right list. Load is used rather than Build because
    // Build would reset the action counters in the middle of a scene.
    TutorialEvents& events = t && t->eventsBuilt_ ? t->tutEvents : (loaded = TutorialEvents::Load());
    if (!events.Contains(eventName)) {
        engine::Log::Warning(
            fmt::format("[event] {} is not listed in {}; not sent", eventName, TutorialEvents::RESOURCE_PATH));
        return;
    }
    if (events.CheckIfEventTriggered(eventName)) {
        engine::Log::Info("[event] ALREADY SAVED: " + eventName);
        return;
    }
    if (paramName)
        FirebaseAnalyticsManager::Instance()->LogEventNumber(eventName, *paramName, paramValue);
    else
        FirebaseAnalyticsManager::Instance()->LogEventNoParams(eventName);
    // Marked only after the event was handed over. The id is stored at once, so a list loaded
    // later knows it as sent.
    events.SaveEvent(eventName);
}

void TutorialController::LogFirebaseEvent(const std::string& eventName) { SendOnce(eventName, nullptr, 0); }

void TutorialController::LogFirebaseEvent(const std::string& eventName, const std::string& paramName,
                                          int paramValue) {
    SendOnce(eventName, &paramName, paramValue);
}

// The skip flag is used up by the next call whatever its event is, even one that was already sent.
void TutorialController::CheckToLogFirebaseEvent(const std::string& eventName) {
    if (TutorialController* t = Current(); t && t->SkipNextTutorialEvent) {
        t->SkipNextTutorialEvent = false;
        return;
    }
    LogFirebaseEvent(eventName);
}

void TutorialController::SendForAction(TutEventAction action, const int* condition, bool ignoreLevelCondition) {
    // Current level 3 with unlock level 5 is a replay and sends nothing; level 5 with unlock level
    // 5 goes on.
    if (!ignoreLevelCondition && LevelController::GetCurrentLevel() < LevelController::GetUnlockLevel()) return;
    const TutorialController* t = Current();
    const TutorialStep* step = t ? t->currentPhase.get() : nullptr;
    // The phase is taken from the current step, not from CurrentPhaseSO, so a step started by name
    // reports for its own phase.
    const TutorialPhaseSO* phase = step ? step->tutorialPhaseSO : nullptr;
    if (!phase) return;
    if (condition && !phase->CheckIfConditionIsTrue(action, *condition)) return;
    const std::string name = phase->GetEventNameForAction(action);
    if (!name.empty()) LogFirebaseEvent(name);
}

void TutorialController::CheckFirebaseEventForAction(TutEventAction action, bool ignoreLevelCondition) {
    SendForAction(action, nullptr, ignoreLevelCondition);
}

void TutorialController::CheckFirebaseEventForActionWithCondition(TutEventAction action, int condition,
                                                                  bool ignoreLevelCondition) {
    SendForAction(action, &condition, ignoreLevelCondition);
}

void TutorialController::TutorialEndEvent() {
    const int stored = PlayerPrefs::GetInt(TUTORIAL_END_LEVEL, -1);
    const int current = LevelController::GetCurrentLevel();
    // -1 means nothing is stored yet. With 5 stored and current level 7 the code goes on: SendOnce
    // drops the event if it was sent before, but the stored level still moves to 7. With 7 stored
    // it returns here.
    if (stored != -1 && stored >= current) return;
    LogFirebaseEvent(TUTORIAL_END_EVENT);
    PlayerPrefs::SetInt(TUTORIAL_END_LEVEL, current);
    PlayerPrefs::Save();
}
