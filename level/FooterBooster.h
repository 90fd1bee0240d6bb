#pragma once
// The footer power-ups, as far as the remote tuning, the cannon, its input and
// whoever resumes play read them.
#include "engine/Behaviour.h"
#include "engine/Event.h"

class FooterBooster : public engine::Behaviour {
public:
    // After how many uses of each power-up the extra hint stops showing.
    static inline int requiredUseNumberForAdditionalInfo_Bomb = 4;
    static inline int requiredUseNumberForAdditionalInfo_Freeze = 4;
    static inline int requiredUseNumberForAdditionalInfo_ColorBomb = 4;
    // A bomb from the footer is loaded in the cannon.
    static inline bool bombEquipped = false;
    // Play is paused while a footer power-up is being aimed; whoever resumes play must respect it.
    static inline bool gameplayPausedByPowerUp = false;
    // Raised with the power-up's id each time one is used.
    static inline engine::Event<int> OnPowerUpUsed;
};
