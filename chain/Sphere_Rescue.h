#pragma once
// A caged baby dragon: destroyed the ordinary way; the goals play its release.
#include "chain/Sphere.h"
#include "engine/Animator.h"

class Sphere_Rescue : public Sphere {
public:
    engine::Ref<engine::Animator> animator;

    void AnimateRescue();
    // The release's sound and haptic, also for the copy that flies to the goal.
    static void PlayReleaseEffects();
    void UpdateRotation(float rollSpeed) override;
};
