#pragma once
// The persistent ad manager, as far as consent and the remote ad tuning reach it:
// the switches and pacing statics, the placement lists, and the two consents
// (saved under "GDPREnabled" and "OptInEnabled", on when absent).
#include <string>
#include <vector>

#include "core/SingletonPattern.h"

class AdsManager : public SingletonPattern<AdsManager> {
public:
    static constexpr const char* GDPR_KEY = "GDPREnabled";
    static constexpr const char* CCPA_KEY = "OptInEnabled";

    struct InterstitalClass {
        std::string name;
        bool enabled = true;
        int fireRate = 1;
        int initialShow = 1;
    };
    struct VideoRewardClass {
        std::string name;
        bool enabled = true;
    };

    static inline bool disableInterstitial = false;
    static inline bool disableVideoReward = false;
    static inline int continueWithAdsPopup_initialShow = 1;
    static inline int continueWithAdsPopup_fireRate = 3;

    std::vector<InterstitalClass> interstitials = {
        {"LevelComplete", true, 2, 6},
        {"LevelFailed", true, 2, 8},
        {"BackToMap", true, 3, 10},
    };
    std::vector<VideoRewardClass> videoRewards = {
        {"Revive", true}, {"DoubleCoins", true}, {"FreeLives", true}, {"PowerUp", true}, {"TryAgain", true},
    };

    void SetGDPR(int value);
    void SetCCPA(int value);
    bool IsGDPREnabled() const { return gdpr_ == 1; }
    bool IsCCPAEnabled() const { return ccpa_ == 1; }

    // Loads both consents and hands them to the ad-mediation SDK.
    void Awake() override;

private:
    int gdpr_ = 1;
    int ccpa_ = 1;
};
