/*
 * Ends the step through one assigned action: CheckRewarding reports it as skipped at once, while
 * an answer from the platform is logged and reports it as not skipped.
 */
#include "core/IOSNativePopupsChecker.h"

#include "engine/Log.h"
#include "engine/PlatformMessages.h"

// Incoming messages are matched by these names, so they must equal the ones the platform side
// sends.
void IOSNativePopupsChecker::Awake() {
    engine::PlatformMessages::Listen(this, "RequestNotificationsCallback",
                                     [this](const std::string& m) { RequestNotificationsCallback(m); });
    engine::PlatformMessages::Listen(this, "IDFARequestCallback",
                                     [this](const std::string& m) { IDFARequestCallback(m); });
}

void IOSNativePopupsChecker::CheckRewarding(bool) {
    OnEventFinishedRewarding(true);
}

void IOSNativePopupsChecker::OnEventFinishedRewarding(bool skipped) {
    // Without an assigned action the result is dropped.
    if (DoActionOnCompleted) DoActionOnCompleted(skipped);
}

void IOSNativePopupsChecker::RequestNotificationsCallback(const std::string& message) {
    engine::Log::Info(fmt::format("[notifications] notifications request answered: {}", message));
    OnEventFinishedRewarding(false);
}

void IOSNativePopupsChecker::IDFARequestCallback(const std::string& message) {
    engine::Log::Info(fmt::format("[notifications] tracking request answered: {}", message));
    OnEventFinishedRewarding(false);
}
