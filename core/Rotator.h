#pragma once
// Turns its rectangle around z by `speed` degrees per second of real time,
// counter-clockwise when rotateToLeft.
#include "engine/Behaviour.h"
#include "engine/Math.h"

class Rotator : public engine::Behaviour {
public:
    float speed = 10;
    bool rotateToLeft = true;
    engine::Vector3 rotateVector{0, 0, 1};
    void Update() override;
};
