#pragma once
// The win-streak crate widget, as far as the win screen calls it: the least of it
// until the streak's own widget lands.
#include "engine/Behaviour.h"

class WinStreakProgressHelper : public engine::Behaviour {
public:
    // The win screen's sequence: show, raise, depart.
    void HandleWinStreak() { ++winStreaksHandled; }
    int winStreaksHandled = 0;
};
