/*
 * Translates the configured status name into the enum and delivers it through the main-thread
 * queue, so the result arrives after the call has returned.
 */
#include "sdk/CloudServices.h"

#include <array>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Settings.h"

namespace sdk {

namespace {
// Indexed by the enum's value in both directions, so the order must match DependencyStatus.
constexpr std::array<const char*, 5> NAMES = {"Available", "UnavailableDisabled", "UnavailableInvalid",
                                              "UnavailableMissing", "UnavailableOther"};
}

std::string CloudServices::StatusName(DependencyStatus status) { return NAMES[static_cast<size_t>(status)]; }

void CloudServices::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    std::string wanted = engine::Settings::Get(DEPENDENCY_STATUS_SETTING, "Available");
    // Stays in force when the setting matches no name, so a misspelt value counts as a failed
    // check.
    DependencyStatus status = DependencyStatus::UnavailableOther;
    for (size_t i = 0; i < NAMES.size(); ++i)
        if (wanted == NAMES[i]) status = static_cast<DependencyStatus>(i);
    engine::PostToMainThread([status, done = std::move(done)] { done(status); });
}

}  // namespace sdk
