/*
 * Binds the shared consent switch to the ad manager's CCPA value, with GDPR as the other consent.
 */
#include "core/ButtonCCPAToggle.h"

#include "economy/AdsManager.h"

bool ButtonCCPAToggle::Held(const AdsManager& ads) const { return ads.IsCCPAEnabled(); }
bool ButtonCCPAToggle::Other(const AdsManager& ads) const { return ads.IsGDPREnabled(); }
void ButtonCCPAToggle::Store(AdsManager& ads, int value) const { ads.SetCCPA(value); }
