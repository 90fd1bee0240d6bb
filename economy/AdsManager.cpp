#include "economy/AdsManager.h"

#include "engine/PlayerPrefs.h"
#include "sdk/AdMediation.h"

using engine::PlayerPrefs;

void AdsManager::Awake() {
    SingletonPattern::Awake();
    if (!IsTheInstance()) return;
    gdpr_ = PlayerPrefs::GetInt(GDPR_KEY, 1);
    ccpa_ = PlayerPrefs::GetInt(CCPA_KEY, 1);
    sdk::AdMediation::SetHasUserConsent(gdpr_ == 1);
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
