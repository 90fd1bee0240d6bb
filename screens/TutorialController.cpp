#include "screens/TutorialController.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/FirebaseAnalyticsManager.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "level/LevelController.h"

using engine::PlayerPrefs;

namespace {
const TutorialPhaseSO PHASES[] = {
    {TutorialController::FIRST_LEVEL_PHASE, TutorialController::FIRST_LEVEL, true, false},
};
}  // namespace

void TutorialController::Initialize(int hardcodedLevel, float /*modifiedDelayBeforeEnter*/) {
    int level = hardcodedLevel > 0 ? hardcodedLevel : LevelController::GetCurrentLevel();
    tutorialAvailable = false;
    for (const auto& phase : PHASES)
        if (phase.level == level && !CheckIfPhaseCompleted(phase.phaseID)) {
            CurrentPhaseSO = phase;
            tutorialAvailable = true;
            return;
        }
    blockerEnabled = false;
    CurrentPhaseSO = TutorialPhaseSO{};
}

void TutorialController::SaveTutorialCheckpoints(const std::string& value) {
    const std::string done = PlayerPrefs::GetString(CHECKPOINTS, "");
    PlayerPrefs::SetString(CHECKPOINTS, done.empty() ? value : done + "#" + value);
}

void TutorialController::OnLevelWon() {
    if (tutorialAvailable && !CheckIfPhaseCompleted(CurrentPhaseSO.phaseID))
        SaveTutorialCheckpoints(CurrentPhaseSO.phaseID);
    tutorialAvailable = false;
}

namespace {
// The '#'-joined list holds the item as a whole element.
bool ListHolds(const std::string& list, const std::string& item) {
    for (size_t at = 0; at <= list.size();) {
        const size_t end = std::min(list.find('#', at), list.size());
        if (list.compare(at, end - at, item) == 0) return true;
        at = end + 1;
    }
    return false;
}
}  // namespace

bool TutorialController::CheckIfPhaseCompleted(const std::string& phaseID) {
    return ListHolds(PlayerPrefs::GetString("TutorialCheckpoints", ""), phaseID);
}

bool TutorialController::MarkSent(const std::string& eventName) {
    const std::string sent = PlayerPrefs::GetString("TutEventsTriggered", "");
    if (ListHolds(sent, eventName)) {
        engine::Log::Info(fmt::format("[tut] event {} was sent before", eventName));
        return false;
    }
    PlayerPrefs::SetString("TutEventsTriggered", sent.empty() ? eventName : sent + "#" + eventName);
    PlayerPrefs::Save();
    return true;
}

void TutorialController::LogFirebaseEvent(const std::string& eventName) {
    if (MarkSent(eventName)) FirebaseAnalyticsManager::Instance()->LogEventNoParams(eventName);
}

void TutorialController::LogFirebaseEvent(const std::string& eventName, const std::string& paramName,
                                          int paramValue) {
    if (MarkSent(eventName)) FirebaseAnalyticsManager::Instance()->LogEventNumber(eventName, paramName, paramValue);
}

void TutorialController::CheckFirebaseEventForAction(TutEventAction /*action*/,
                                                     bool /*ignoreLevelCondition*/) {
    // The phases carry no event names until the tutorial is built: nothing to send.
}

void TutorialController::CheckFirebaseEventForActionWithCondition(TutEventAction /*action*/,
                                                                  int /*condition*/,
                                                                  bool /*ignoreLevelCondition*/) {
    // No tutorial phase carries events until the tutorial is built: nothing to send.
}

bool TutorialController::ActivateTutorialStep(const std::string& stepName) {
    for (const std::string& step : steps) {
        if (step != stepName) continue;
        currentStep = step;
        return true;
    }
    return false;
}
