#pragma once
// The power-ball overlay's animation events: its blinking sounds.
#include "core/BaseAnimEvents.h"

class PowersOnBallsAnimEvents : public BaseAnimEvents {
public:
    PowersOnBallsAnimEvents();

    void PlaySound_Blink();
};
