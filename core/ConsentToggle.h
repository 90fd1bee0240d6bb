#pragma once
// A consent switch of the settings screen: shows the ad manager's held consent,
// stores a click's new value there, then follows with the attribution tracking.
// With this consent on and the other one on as well, tracking resumes (or starts
// the first time); switched off, tracking stops once it has started.
#include "core/ToggleButtonGameObject.h"

class AdsManager;

class ConsentToggle : public ToggleButtonGameObject {
public:
    void Start() override;
    void OnButtonClick() override;

protected:
    virtual bool Held(const AdsManager& ads) const = 0;
    virtual bool Other(const AdsManager& ads) const = 0;
    virtual void Store(AdsManager& ads, int value) const = 0;
};
