#pragma once
// A candy ball, wrapped (two hits) or unwrapped.
#include "chain/Sphere.h"

class Sphere_Candy : public Sphere {
public:
    bool IsWrapped() const { return isWrapped_; }
    void UpdateVisual(bool isWrapped) { isWrapped_ = isWrapped; }

    // A hit: the wrapper comes off first, then the candy goes.
    void Activate() override {
        if (isWrapped_)
            UpdateVisual(false);
        else
            DestroyAsPlain();
    }
    void ForceUnwrap() override { UpdateVisual(false); }

private:
    bool isWrapped_ = false;
};
