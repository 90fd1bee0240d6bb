#pragma once
// The footer power-ups, as far as the cannon and its input read them.
class FooterBooster {
public:
    // A bomb from the footer is loaded in the cannon.
    static inline bool bombEquipped = false;
    // Play is paused while a footer power-up is being aimed.
    static inline bool gameplayPausedByPowerUp = false;
};
