/*
 * Supplies the three hooks through which the base consent switch reads and writes its value.
 */
#pragma once
// The data-sale opt-in switch.
#include "core/ConsentToggle.h"

class ButtonCCPAToggle : public ConsentToggle {
protected:
    bool Held(const AdsManager& ads) const override;
    bool Other(const AdsManager& ads) const override;
    void Store(AdsManager& ads, int value) const override;
};
