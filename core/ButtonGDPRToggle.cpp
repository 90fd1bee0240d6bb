/*
 * Binds the shared consent switch to the ad manager's GDPR value, with CCPA as the other consent.
 */
#include "core/ButtonGDPRToggle.h"

#include "economy/AdsManager.h"

bool ButtonGDPRToggle::Held(const AdsManager& ads) const { return ads.IsGDPREnabled(); }
bool ButtonGDPRToggle::Other(const AdsManager& ads) const { return ads.IsCCPAEnabled(); }
void ButtonGDPRToggle::Store(AdsManager& ads, int value) const { ads.SetGDPR(value); }
