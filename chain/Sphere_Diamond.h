#pragma once
// A diamond ball: kind `Diamond`, its colour in `subType`.
#include "chain/Sphere.h"

class Sphere_Diamond : public Sphere {
public:
    int subType = 0;  // a Sphere::Type colour value

    // A diamond stays upright: it does not roll with the chain.
    void UpdateRotation(float /*rollSpeed*/) override { transform()->SetLocalRotation(engine::Quaternion::identity()); }
};
