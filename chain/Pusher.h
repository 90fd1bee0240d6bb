#pragma once
// The cart at the back of every wave that drives it; it faces the ball it pushes.
#include "chain/Sphere.h"

class Pusher : public Sphere {
public:
    void UpdateRotation(float rollSpeed) override;
};
