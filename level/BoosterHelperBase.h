#pragma once
// The in-level part of a pre-play booster. The level's booster handler calls
// Init once, on its first frame, with whether the player took the booster.
#include "engine/Behaviour.h"

class BoosterHelperBase : public engine::Behaviour {
public:
    virtual void Init(bool isActive) = 0;
};
