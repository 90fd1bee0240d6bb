#pragma once
// The events of a power-up button's unlock animation, on the animated child of
// the button (or of a pre-play booster slot).
#include "core/BaseAnimEvents.h"

class PowerUpAnimEvents : public BaseAnimEvents {
public:
    PowerUpAnimEvents();

    void PlaySoundUnlockPowerUp();
    void UnlockPowerUp();
    void UnlockBooster();
    void RefreshPowerUpAmount();
};
