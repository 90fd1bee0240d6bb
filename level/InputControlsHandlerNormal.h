#pragma once
// Scheme 1: press anywhere, drag to aim, release to shoot; a tap on the cannon
// swaps its two balls.
#include "level/InputControlsHandler.h"

class InputControlsHandlerNormal : public InputControlsHandler {
public:
    void OnUpdate(const PointAction& onRelease, const PointAction& onHolding,
                  const PointAction& onPress) override;
    void OnCannonPointerUp() override;
};
