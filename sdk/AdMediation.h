#pragma once
// Stand-in for the ad-mediation SDK, as far as consent goes: the personalised-ads
// consent and the "do_not_sell" setting it is initialised with. Calls are logged.
#include <string>

namespace sdk {

class AdMediation {
public:
    static void SetHasUserConsent(bool consent);
    static bool HasUserConsent();
    // Given when the SDK is initialised: "true" or "false".
    static void SetDoNotSell(const std::string& value);
    static const std::string& DoNotSell();
    static void Reset();
};

}  // namespace sdk
