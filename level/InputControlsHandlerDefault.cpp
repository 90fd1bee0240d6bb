/*
 * Fires at the touched point in every frame in which the button is down and play input is open,
 * through the onRelease action.
 */
#include "level/InputControlsHandlerDefault.h"

#include "chain/GameState.h"
#include "engine/Input.h"
#include "level/FooterBooster.h"

void InputControlsHandlerDefault::OnUpdate(const PointAction& onRelease, const PointAction& /*onHolding*/,
                                           const PointAction& /*onPress*/) {
    // The pause of an armed power-up is let through, or the player could not shoot it.
    if (allowInteraction && engine::Input::GetMouseButton(0) && !isCannonPointerDown && PlayInputOpen() &&
        (GameState::IsNormal() || FooterBooster::gameplayPausedByPowerUp))
        onRelease(TouchPoint());
}

void InputControlsHandlerDefault::OnCannonPointerDown() {
    InputControlsHandler::OnCannonPointerDown();
    if (actionOnPress) actionOnPress();
}

void InputControlsHandlerDefault::OnCannonPointerUp() {
    isCannonPointerDown = false;
}
