/*
 * Decides whether an ad may show at a given point of the game and passes the request to the
 * mediation SDK. Awake restores the two saved consents, and the setters store later choices. Both
 * show methods check an off switch, the SDK's readiness and the placement's entry in a list, and
 * ask for a load when nothing is ready. Interstitials are also held back by an unlock level and
 * paced by a counter kept in each list entry.
 */
#include "economy/AdsManager.h"

#include <algorithm>

#include "core/Timer.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "level/LevelController.h"
#include "sdk/AdMediation.h"

using engine::PlayerPrefs;

std::string_view AdsManager::PlacementName(InterstitalEnum placement) {
    switch (placement) {
        case InterstitalEnum::LoseHome: return "LoseHome";
        case InterstitalEnum::LoseRestart: return "LoseRestart";
        case InterstitalEnum::WinContinue: return "WinContinue";
        case InterstitalEnum::QuitGameplay: return "QuitGameplay";
    }
    return "";
}

// The enum value is the index, so the names must stay in the order of the enum; a value past the
// table gives an empty name.
std::string_view AdsManager::PlacementName(VideoRewardEnum placement) {
    static constexpr std::string_view NAMES[] = {"Revive",     "DailyOffer",      "FreeRewards", "MultiHearts",
                                                 "OneHeart",   "WinReward",       "PowerUpGameplay",
                                                 "BoosterMap", "RemoveAds",       "LevelFailed"};
    const auto i = static_cast<size_t>(placement);
    return i < std::size(NAMES) ? NAMES[i] : "";
}

void AdsManager::Awake() {
    SingletonPattern::Awake();
    // A duplicate stops here and leaves the consents and the SDK to the real instance.
    if (!IsTheInstance()) return;
    gdpr_ = PlayerPrefs::GetInt(GDPR_KEY, 1);
    ccpa_ = PlayerPrefs::GetInt(CCPA_KEY, 1);
    sdk::AdMediation::SetHasUserConsent(gdpr_ == 1);
    // The flag is inverted for the SDK: a stored 1 sends "false", any other number sends "true".
    sdk::AdMediation::SetDoNotSell(ccpa_ == 1 ? "false" : "true");
}

void AdsManager::SetGDPR(int value) {
    gdpr_ = value;
    PlayerPrefs::SetInt(GDPR_KEY, value);
    PlayerPrefs::Save();
    sdk::AdMediation::SetHasUserConsent(value == 1);
}

void AdsManager::SetCCPA(int value) {
    // The SDK takes the data-sale choice when it is initialised, at the next start.
    ccpa_ = value;
    PlayerPrefs::SetInt(CCPA_KEY, value);
    PlayerPrefs::Save();
}

bool AdsManager::IsVideoAvailable() const { return sdk::AdMediation::IsRewardedVideoAvailable(); }

void AdsManager::ShowVideoReward(std::optional<VideoRewardEnum> placement, std::function<void(bool)> onCompleted) {
    if (disableVideoReward) return;
    // Checked before the placement, so with no video ready even a request without a placement gets
    // its false.
    if (!IsVideoAvailable()) {
        if (onCompleted) onCompleted(false);
        sdk::AdMediation::LoadRewardedVideo();
        return;
    }
    if (!placement) return;
    auto entry = std::find_if(videoRewards.begin(), videoRewards.end(),
                              [&](const VideoRewardClass& v) { return v.videoRewardType == *placement; });
    if (entry == videoRewards.end() || !entry->enabled) return;
    OnRewardVideoDone = std::move(onCompleted);
    engine::Ref<AdsManager> self(this);
    sdk::AdMediation::ShowRewardedVideo(std::string(PlacementName(*placement)), [self](bool rewarded) {
        if (!self) return;
        // Taken before the call: a completion may ask for the next video.
        auto done = std::move(self->OnRewardVideoDone);
        self->OnRewardVideoDone = nullptr;
        if (done) done(rewarded);
    });
}

bool AdsManager::ShowInterstitial(InterstitalEnum placement, float delayBeforeShow) {
    // Set ahead of the checks, so time runs normally again even when no interstitial follows.
    engine::Time::SetTimeScale(1);
    if (disableInterstitial) return false;
    if (LevelController::GetUnlockLevel() < minUnlockedLevelToShowInterstitial) return false;
    auto entry = std::find_if(interstitials.begin(), interstitials.end(),
                              [&](const InterstitalClass& i) { return i.interstitalType == placement; });
    if (entry == interstitials.end() || !entry->enabled) return false;
    if (!sdk::AdMediation::IsInterstitialReady()) {
        sdk::AdMediation::LoadInterstitial();
        return false;
    }
    // Counted only after the checks above, so a request made while no ad is loaded does not
    // advance the pacing.
    const int n = ++entry->counter;
    // A fire rate of 0 leaves the difference as the remainder: such an entry never shows.
    const int sinceFirst = n - entry->initialShow;
    const int remainder = entry->fireRate == 0 ? sinceFirst : sinceFirst % entry->fireRate;
    // With an initial show of 6 and a fire rate of 2, request 6 is refused, 7 leaves a remainder
    // of 1, and 8, 10 and 12 show.
    if (n <= entry->initialShow || n < entry->fireRate || remainder != 0) return false;
    engine::Ref<AdsManager> self(this);
    auto show = [self, name = std::string(PlacementName(placement))] {
        // A delayed show can come due after the manager has gone.
        if (!self) return;
        sdk::AdMediation::ShowInterstitial(name, nullptr);
        ++self->numberOfInterstitialShowed;
    };
    if (delayBeforeShow > 0)
        Timer::ScheduleRT(this, delayBeforeShow, show);
    else
        show();
    return true;
}
