#pragma once
// The footer's power-up buttons, as far as they are built: the pause they hold
// while a bomb or a colour bomb is being aimed, which whoever resumes play must
// respect, and after how many uses of each the extra hint stops showing.
#include "engine/Behaviour.h"

class FooterBooster : public engine::Behaviour {
public:
    static inline bool gameplayPausedByPowerUp = false;
    static inline int requiredUseNumberForAdditionalInfo_Bomb = 4;
    static inline int requiredUseNumberForAdditionalInfo_Freeze = 4;
    static inline int requiredUseNumberForAdditionalInfo_ColorBomb = 4;
};
