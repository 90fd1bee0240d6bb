/*
 * Sends the configured analytics event on a click, choosing the call by the two parameter flags.
 */
#include "core/ButtonLogEvent.h"

#include "core/FirebaseAnalyticsManager.h"
#include "engine/Log.h"

void ButtonLogEvent::OnButtonClick() {
    MyButton::OnButtonClick();
    auto* analytics = FirebaseAnalyticsManager::Instance();
    if (stringParameter) {
        analytics->LogEvent(eventName, stringParameterName, stringParameterValue);
    } else if (intParameter) {
        analytics->LogEventNumber(eventName, intParameterName, intParameterValue);
    } else {
        // Only the event without parameters is also written to the engine log from here.
        engine::Log::Info("[Analytics] button event " + eventName);
        analytics->LogEventNoParams(eventName);
    }
}
