#pragma once
// Stand-in for the attribution SDK: tracking started, stopped or resumed, its own
// started flag, and the note that the cloud services are ready. Calls are logged.
namespace sdk {

class Attribution {
public:
    // The fixed name of the attribution SDK's scene object.
    static constexpr const char* OBJECT_NAME = "AttributionSDK";

    static void StartTracking();
    // true stops tracking, false resumes it.
    static void StopTracking(bool stop);
    static bool IsStarted();
    static bool IsTracking();
    static void OnCloudServicesReady();
    static bool cloudReady();
    static void Reset();
};

}  // namespace sdk
