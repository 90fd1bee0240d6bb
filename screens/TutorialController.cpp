#include "screens/TutorialController.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

using engine::PlayerPrefs;

void TutorialController::SaveTutorialCheckpoints(const std::string& value) {
    const std::string done = PlayerPrefs::GetString("TutorialCheckpoints", "");
    PlayerPrefs::SetString("TutorialCheckpoints", done.empty() ? value : done + "#" + value);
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

void TutorialController::CheckFirebaseEventForActionWithCondition(TutEventAction /*action*/, int /*condition*/,
                                                                  bool /*ignoreLevelCondition*/) {
    // No tutorial phase is current until the tutorial is built: nothing to send.
}
