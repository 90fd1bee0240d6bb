#pragma once
// Keeps its object upright whatever its parents turn: its world rotation is reset every frame.
#include "engine/Behaviour.h"

class DontRotate : public engine::Behaviour {
public:
    void Update() override;
};
