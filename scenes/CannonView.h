#pragma once
// Puts the cannon root, and with it the drawn cannon, where the level places the
// cannon (the first of its cannon positions) as soon as the level is known. The
// cannon itself places the same root when it sets up for the level.
#include "engine/Behaviour.h"

class CannonView : public engine::Behaviour {
public:
    void LateUpdate() override;

private:
    const void* placedFor_ = nullptr;  // the level it was placed for
};
