#pragma once
// A grass ball (a bubble to the goals): the plain shot that lands beside it pops it.
#include "chain/Sphere.h"
#include "engine/Animator.h"

class Sphere_Grass : public Sphere {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> explosionParticle;

    void OnEnable() override { IsVisibleOnLevel = true; }
    void DestroyGrass() override;
    void UpdateRotation(float rollSpeed) override;
};
