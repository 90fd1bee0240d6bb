#pragma once
// A ball that runs its own path step from its own frame instead of a chain's pass.
#include "chain/Sphere.h"

class Trace : public Sphere {
public:
    void Update() override;
};
