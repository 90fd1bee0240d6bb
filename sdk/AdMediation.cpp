/*
 * Plays the ad SDK's part from one setting and a small in-process state, and logs the requests it
 * gets. The video setting is asked for again on every query, so both availability and the outcome
 * of a show follow its value at that moment. Consent and the do-not-sell text are stored and
 * handed back without affecting which ads run. Close handlers are queued, so the caller's own code
 * finishes before its handler runs.
 */
#include "sdk/AdMediation.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Settings.h"

namespace sdk {

namespace {
struct State {
    bool consent = false;
    std::string doNotSell = "true";
    // The last unknown setting value warned about. Polling the same value stays quiet, while a
    // different unknown value warns again.
    std::string toldUnknown;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void AdMediation::SetHasUserConsent(bool consent) {
    state().consent = consent;
    engine::Log::Info(std::string("[Ads] personalised-ads consent ") + (consent ? "given" : "withdrawn"));
}
bool AdMediation::HasUserConsent() { return state().consent; }
void AdMediation::SetDoNotSell(const std::string& value) {
    state().doNotSell = value;
    engine::Log::Info("[Ads] do_not_sell " + value);
}
const std::string& AdMediation::DoNotSell() { return state().doNotSell; }

AdMediation::VideoAnswer AdMediation::Answer() {
    const std::string value = engine::Settings::Get(VIDEO_SETTING, "completed");
    if (value == "completed") return VideoAnswer::Completed;
    if (value == "failed") return VideoAnswer::Failed;
    if (value == "no-video") return VideoAnswer::NoVideo;
    if (value == "none") return VideoAnswer::None;
    if (state().toldUnknown != value) {
        state().toldUnknown = value;
        engine::Log::Warning(fmt::format("[Ads] {} \"{}\" is none of completed, failed, no-video, none; "
                                         "videos complete",
                                         VIDEO_SETTING, value));
    }
    return VideoAnswer::Completed;
}

bool AdMediation::IsRewardedVideoAvailable() { return Answer() != VideoAnswer::NoVideo; }

void AdMediation::LoadRewardedVideo() { engine::Log::Info("[Ads] rewarded video load requested"); }

void AdMediation::ShowRewardedVideo(const std::string& placement, std::function<void(bool)> closed) {
    const VideoAnswer answer = Answer();
    engine::Log::Info("[Ads] rewarded video shown at " + placement);
    // These answers end without a callback, so a caller that waits needs its own limit, such as
    // the win screen's VIDEO_ANSWER_TIMEOUT_REALTIME. An empty handler stops here too, because
    // calling it from the queue would throw.
    if (answer == VideoAnswer::None || answer == VideoAnswer::NoVideo || !closed) return;
    // The outcome is fixed here, so changing the setting before the queued call runs does not
    // alter it.
    engine::PostToMainThread([closed = std::move(closed), rewarded = answer == VideoAnswer::Completed] {
        closed(rewarded);
    });
}

bool AdMediation::IsInterstitialReady() { return true; }

void AdMediation::LoadInterstitial() { engine::Log::Info("[Ads] interstitial load requested"); }

void AdMediation::ShowInterstitial(const std::string& placement, std::function<void()> closed) {
    engine::Log::Info("[Ads] interstitial shown at " + placement);
    if (closed) engine::PostToMainThread(std::move(closed));
}

// Also forgets the warned value, so the same unknown setting is logged again afterwards.
void AdMediation::Reset() { state() = {}; }

}  // namespace sdk
