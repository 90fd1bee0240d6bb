#pragma once
// Stand-in for the cloud app-services SDK's start-up: the dependency check. Its
// result comes from a setting so that a failing check can be tried; it completes
// on the main thread.
#include <functional>
#include <string>

namespace sdk {

class CloudServices {
public:
    enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };
    // "Available" (the default) or the name of another status.
    static constexpr const char* DEPENDENCY_STATUS_SETTING = "ORBCHAIN_CLOUD_DEPENDENCY_STATUS";

    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    static std::string StatusName(DependencyStatus status);
};

}  // namespace sdk
