#pragma once
// The tooltip of a locked power-up or booster: its name and the level that
// unlocks it. It closes by itself 1.8 s after TooltipDeparting, or at once on a tap.
#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class PowerUpData;

class TooltipHelper : public engine::Behaviour {
public:
    static constexpr float DEPARTING_DELAY = 1.8f;

    const PowerUpData* powerUpData = nullptr;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Text> powerUpNameText;
    engine::Ref<engine::Text> unlocksOnLevelText;
    engine::Ref<engine::Button> button;
    float tooltipDepartingLength = 0;

    bool TooltipActive() const { return tooltipActive_; }
    void SetTooltipActive(bool active) { tooltipActive_ = active; }

    void Start() override;
    // Closes the tooltip 1.8 s later.
    void TooltipDeparting();
    // Cancels a pending delayed close and closes at once.
    void ButtonClicked_Tooltip();
    void TooltipDepartingAfterDelay();

private:
    engine::Routine DelayedCoroutine(float seconds, bool depart);
    engine::Coroutine pendingClose_;
    bool tooltipActive_ = true;
};
