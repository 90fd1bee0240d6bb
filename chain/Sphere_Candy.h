#pragma once
// A candy ball: a wrapped one takes two hits (the wrapper comes off first), an
// unwrapped one goes at the first.
#include "chain/Sphere.h"
#include "engine/Animator.h"

class Sphere_Candy : public Sphere {
public:
    engine::Ref<engine::Transform> wrappedObj;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> candyHitParticles;

    bool IsWrapped() const { return isWrapped_; }
    void UpdateVisual(bool isWrapped);
    // A hit: unwraps a wrapped candy, removes an unwrapped one.
    void Activate() override;
    // The dragon's fire takes the wrapper off before its hit.
    void ForceUnwrap() override;
    void UpdateRotation(float rollSpeed) override;
    void OnEnable() override { IsVisibleOnLevel = true; }

private:
    bool isWrapped_ = false;
};
