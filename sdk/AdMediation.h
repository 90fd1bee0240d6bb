#pragma once
// Stand-in for the ad-mediation SDK: the personalised-ads consent, the
// "do_not_sell" setting it is initialised with, and rewarded videos and
// interstitials, which no network serves here. What a video does is the setting
// ORBCHAIN_ADS_VIDEO: "completed" (the default: it is watched to the end and
// rewards), "failed" (it fails to show), "no-video" (none is ever ready) or
// "none" (it shows and never answers). An interstitial is always ready and
// closes at once. Answers arrive on the main thread at the next frame. Calls
// are logged.
#include <functional>
#include <string>

namespace sdk {

class AdMediation {
public:
    static void SetHasUserConsent(bool consent);
    static bool HasUserConsent();
    // Given when the SDK is initialised: "true" or "false".
    static void SetDoNotSell(const std::string& value);
    static const std::string& DoNotSell();

    enum class VideoAnswer { Completed, Failed, NoVideo, None };
    static constexpr const char* VIDEO_SETTING = "ORBCHAIN_ADS_VIDEO";
    // The setting's answer; an unknown value is logged once and read as "completed".
    static VideoAnswer Answer();

    static bool IsRewardedVideoAvailable();
    static void LoadRewardedVideo();
    // `closed` gets true when the video was watched to its reward, false when it
    // failed to show; it is not called when the video never answers.
    static void ShowRewardedVideo(const std::string& placement, std::function<void(bool rewarded)> closed);
    static bool IsInterstitialReady();
    static void LoadInterstitial();
    static void ShowInterstitial(const std::string& placement, std::function<void()> closed);

    static void Reset();
};

}  // namespace sdk
