#include "screens/TutorialController.h"

#include <fmt/format.h>

#include "core/FirebaseAnalyticsManager.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

using engine::PlayerPrefs;

void TutorialController::SaveTutorialCheckpoints(const std::string& value) {
    const std::string done = PlayerPrefs::GetString("TutorialCheckpoints", "");
    PlayerPrefs::SetString("TutorialCheckpoints", done.empty() ? value : done + "#" + value);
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

void TutorialController::CheckFirebaseEventForActionWithCondition(TutEventAction /*action*/, int /*condition*/,
                                                                  bool /*ignoreLevelCondition*/) {
    // No tutorial phase is current until the tutorial is built: nothing to send.
}
