/*
 * Fills in the base switch's hooks, leaving the click and tracking logic to that base.
 */
#pragma once
// The personalised-ads consent switch.
#include "core/ConsentToggle.h"

class ButtonGDPRToggle : public ConsentToggle {
protected:
    bool Held(const AdsManager& ads) const override;
    bool Other(const AdsManager& ads) const override;
    void Store(AdsManager& ads, int value) const override;
};
