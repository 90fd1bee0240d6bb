#pragma once
// The win-streak crate widget, as far as the end-of-level screens call it: on a
// lost level it empties its crates and then runs the caller's next step. The
// least of it; its crates, bar and animations come with the streak itself.
#include <functional>

#include "core/Timer.h"
#include "engine/Behaviour.h"
#include "progression/WinStreakConfigSO.h"

class WinStreakProgressHelper : public engine::Behaviour {
public:
    // Seconds the emptied crate takes to leave before the next step.
    static constexpr float LOSE_DEPARTING_SECONDS = 1.6f;

    WinStreakConfigSO* winStreakConfigSO = nullptr;
    int streakIndex = 0;
    // 0 locked, 1 unlocking, 2 unlocked.
    int winStreakStatus = 0;

    // False at once for a locked streak (the caller goes on by itself); else
    // empties the crate and runs onFinished once it has left.
    bool HandleLoseScreen(std::function<void()> onFinished) {
        if (winStreakStatus == 0) return false;
        streakIndex = 0;
        Timer::Schedule(this, LOSE_DEPARTING_SECONDS, std::move(onFinished));
        return true;
    }
};
