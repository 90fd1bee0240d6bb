#pragma once
// The footer power-ups, as far as the cannon, its input and whoever resumes play read them.
#include "engine/Behaviour.h"

class FooterBooster : public engine::Behaviour {
public:
    // A bomb from the footer is loaded in the cannon.
    static inline bool bombEquipped = false;
    // Play is paused while a footer power-up is being aimed; whoever resumes play must respect it.
    static inline bool gameplayPausedByPowerUp = false;
};
