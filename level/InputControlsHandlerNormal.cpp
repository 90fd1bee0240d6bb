/*
 * Turns the pointer's press, hold and release into the three actions, at most one a frame. A touch
 * that began on the cannon still aims, but its release does not shoot.
 */
#include "level/InputControlsHandlerNormal.h"

#include "chain/GameState.h"
#include "engine/Input.h"
#include "level/BallShooter.h"
#include "level/FooterBooster.h"

void InputControlsHandlerNormal::OnUpdate(const PointAction& onRelease, const PointAction& onHolding,
                                          const PointAction& onPress) {
    if (!allowInteraction) return;
    BallShooter* cannon = ballShooter.get();
    // Asked afresh for whichever action is due, so a ball exchange or a dialog that begins in
    // mid-drag stops the aiming and the shot.
    auto extra = [&] {
        return cannon && !cannon->IsExchanging() && !cannon->IsReplacing() && PlayInputOpen() &&
               (GameState::IsNormal() || FooterBooster::gameplayPausedByPowerUp);
    };
    using engine::Input;
    if (Input::GetMouseButtonDown(0)) {
        if (extra()) onPress(TouchPoint());
    } else if (Input::GetMouseButton(0)) {
        if (extra()) onHolding(TouchPoint());
    } else if (Input::GetMouseButtonUp(0)) {
        // A release that swapped the balls on the cannon is not a shot.
        if (!isCannonPointerDown && extra()) onRelease(TouchPoint());
    }
}

void InputControlsHandlerNormal::OnCannonPointerUp() {
    if (allowInteraction && actionOnRelease) actionOnRelease();
}
