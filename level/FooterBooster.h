#pragma once
// The footer power-ups, as far as level play reads them so far: while an armed
// bomb or colour bomb is aimed, play is paused at time scale 0.
class FooterBooster {
public:
    static inline bool gameplayPausedByPowerUp = false;
};
