#pragma once
// A candy ball, wrapped (two hits) or unwrapped.
#include "chain/Sphere.h"

class Sphere_Candy : public Sphere {
public:
    bool IsWrapped() const { return isWrapped_; }
    void UpdateVisual(bool isWrapped) { isWrapped_ = isWrapped; }

private:
    bool isWrapped_ = false;
};
