#pragma once
// A caged baby dragon: destroyed the ordinary way; the goals play its release.
#include "chain/Sphere.h"
#include "engine/Animator.h"

class Sphere_Rescue : public Sphere {
public:
    engine::Ref<engine::Animator> animator;

    void AnimateRescue();
    void UpdateRotation(float rollSpeed) override;
};
