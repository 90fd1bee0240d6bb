#pragma once
// The persistent ad manager: the switches and pacing statics, the placement
// lists, the two consents (saved under "GDPREnabled" and "OptInEnabled", on when
// absent), rewarded videos and the interstitial decision.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonPattern.h"

class AdsManager : public SingletonPattern<AdsManager> {
public:
    static constexpr const char* GDPR_KEY = "GDPREnabled";
    static constexpr const char* CCPA_KEY = "OptInEnabled";

    // The value's name is the placement name the SDK and analytics get.
    enum class InterstitalEnum { LoseHome = 0, LoseRestart = 1, WinContinue = 2, QuitGameplay = 3 };
    enum class VideoRewardEnum {
        Revive = 0,
        DailyOffer = 1,
        FreeRewards = 2,
        MultiHearts = 3,
        OneHeart = 4,
        WinReward = 5,
        PowerUpGameplay = 6,
        BoosterMap = 7,
        RemoveAds = 8,
        LevelFailed = 9,
    };
    static std::string_view PlacementName(InterstitalEnum placement);
    static std::string_view PlacementName(VideoRewardEnum placement);

    struct InterstitalClass {
        std::string name;  // the remote configuration's key
        bool enabled = true;
        int fireRate = 1;
        int initialShow = 1;
        InterstitalEnum interstitalType = InterstitalEnum::LoseHome;
        int counter = 0;  // qualifying requests in this run
        int Counter() const { return counter; }
    };
    struct VideoRewardClass {
        std::string name;  // the remote configuration's key
        bool enabled = true;
        VideoRewardEnum videoRewardType = VideoRewardEnum::Revive;
    };

    static inline bool disableInterstitial = false;
    static inline bool disableVideoReward = false;
    static inline int continueWithAdsPopup_initialShow = 1;
    static inline int continueWithAdsPopup_fireRate = 3;

    // No interstitial while the highest unlocked level is below this.
    int minUnlockedLevelToShowInterstitial = 10;
    // Interstitials the SDK reported shown in this run.
    int numberOfInterstitialShowed = 0;
    // The completion of the rewarded video being shown.
    std::function<void(bool)> OnRewardVideoDone;

    std::vector<InterstitalClass> interstitials = {
        {"LevelComplete", true, 2, 6, InterstitalEnum::WinContinue},
        {"LevelFailed", true, 2, 8, InterstitalEnum::LoseRestart},
        {"BackToMap", true, 3, 10, InterstitalEnum::LoseHome},
        {"QuitGameplay", true, 3, 10, InterstitalEnum::QuitGameplay},
    };
    std::vector<VideoRewardClass> videoRewards = {
        {"Revive", true, VideoRewardEnum::Revive},
        {"DoubleCoins", true, VideoRewardEnum::WinReward},
        {"FreeLives", true, VideoRewardEnum::OneHeart},
        {"PowerUp", true, VideoRewardEnum::PowerUpGameplay},
        {"TryAgain", true, VideoRewardEnum::LevelFailed},
        {"MultiHearts", true, VideoRewardEnum::MultiHearts},
        {"BoosterMap", true, VideoRewardEnum::BoosterMap},
        {"DailyOffer", true, VideoRewardEnum::DailyOffer},
        {"FreeRewards", true, VideoRewardEnum::FreeRewards},
        {"RemoveAds", true, VideoRewardEnum::RemoveAds},
    };

    void SetGDPR(int value);
    void SetCCPA(int value);
    bool IsGDPREnabled() const { return gdpr_ == 1; }
    bool IsCCPAEnabled() const { return ccpa_ == 1; }

    // Loads both consents and hands them to the ad-mediation SDK.
    void Awake() override;

    // The SDK has a rewarded video ready.
    bool IsVideoAvailable() const;
    // Shows a rewarded video at the placement's enabled entry. `onCompleted`
    // gets true once the video rewards; false at once when none is ready (a load
    // is requested), and false when it fails to show or closes unrewarded, so
    // that a caller waiting on it never stays locked. Nothing happens, and the
    // completion is not called, while videos are off or the placement has no
    // enabled entry.
    void ShowVideoReward(std::optional<VideoRewardEnum> placement, std::function<void(bool)> onCompleted);
    // Sets the time scale to 1, then decides whether an interstitial shows at
    // the placement (now, or after `delayBeforeShow` seconds of real time):
    // true when one was shown or scheduled.
    bool ShowInterstitial(InterstitalEnum placement, float delayBeforeShow = 0);

private:
    int gdpr_ = 1;
    int ccpa_ = 1;
};
