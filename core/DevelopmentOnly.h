#pragma once
// Development shortcuts applied on the first frame of its scene: set the
// currency balance, set the unlocked level, wipe the encrypting store. All off
// by default; no release scene switches one on.
#include "engine/Behaviour.h"

class DevelopmentOnly : public engine::Behaviour {
public:
    bool setRuby = false;
    int ruby = 0;
    bool setUnlockLevel = false;
    int unlockLevel = 1;
    bool clearAllPrefs = false;

    void Start() override;
};
