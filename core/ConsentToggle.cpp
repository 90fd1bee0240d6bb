/*
 * Drives both consent switches through the Held, Other and Store hooks, so subclasses only name
 * their values.
 */
#include "core/ConsentToggle.h"

#include "economy/AdsManager.h"
#include "engine/Log.h"
#include "sdk/Attribution.h"

void ConsentToggle::Start() {
    ToggleButtonGameObject::Start();
    SetIsOn(Held(*AdsManager::Instance()));
}

void ConsentToggle::OnButtonClick() {
    ToggleButtonGameObject::OnButtonClick();
    AdsManager& ads = *AdsManager::Instance();
    // Follows the base click, because isOn must already hold the new state.
    Store(ads, isOn ? 1 : 0);
    // Separates a first start from a resume: StopTracking(false) lifts an earlier stop, while
    // StartTracking is called only if tracking never started.
    bool started = sdk::Attribution::IsStarted();
    if (isOn && !Other(ads)) {
        engine::Log::Info("[Consent] on; the other consent is off, so tracking stays as it is");
    } else if (isOn) {
        engine::Log::Info(started ? "[Consent] both on: tracking resumed" : "[Consent] both on: tracking started");
        if (started)
            sdk::Attribution::StopTracking(false);
        else
            sdk::Attribution::StartTracking();
    } else {
        engine::Log::Info(started ? "[Consent] off: tracking stopped" : "[Consent] off: tracking never started");
        if (started) sdk::Attribution::StopTracking(true);
    }
}
