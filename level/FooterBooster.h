#pragma once
// The footer's power-up buttons; here only the pause they hold while a bomb or a
// colour bomb is being aimed, which whoever resumes play must respect.
#include "engine/Behaviour.h"

class FooterBooster : public engine::Behaviour {
public:
    static inline bool gameplayPausedByPowerUp = false;
};
