#include "screens/TutorialController.h"

#include <algorithm>
#include <sstream>

#include <fmt/format.h>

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

bool TutorialController::CheckIfPhaseCompleted(const std::string& phaseID) {
    std::stringstream saved(PlayerPrefs::GetString(CHECKPOINTS, ""));
    for (std::string id; std::getline(saved, id, '#');)
        if (id == phaseID) return true;
    return false;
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

void TutorialController::LogFirebaseEvent(const std::string& eventName, const std::string& paramName,
                                          int paramValue) {
    const std::string sent = PlayerPrefs::GetString("TutEventsTriggered", "");
    for (size_t at = 0; at <= sent.size();) {
        const size_t end = std::min(sent.find('#', at), sent.size());
        if (sent.compare(at, end - at, eventName) == 0) {
            engine::Log::Info(fmt::format("[tut] event {} was sent before", eventName));
            return;
        }
        at = end + 1;
    }
    engine::Log::Info(fmt::format("[tut] event {} {}={}", eventName, paramName, paramValue));
    PlayerPrefs::SetString("TutEventsTriggered", sent.empty() ? eventName : sent + "#" + eventName);
    PlayerPrefs::Save();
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
