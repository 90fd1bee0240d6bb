#pragma once
// Scheme 0: the cannon shoots at the touched point, again and again while the
// finger stays down. A finger held on the cannon fires nothing.
#include "level/InputControlsHandler.h"

class InputControlsHandlerDefault : public InputControlsHandler {
public:
    void OnUpdate(const PointAction& onRelease, const PointAction& onHolding,
                  const PointAction& onPress) override;
    void OnCannonPointerDown() override;
    void OnCannonPointerUp() override;
};
