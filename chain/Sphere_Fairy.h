#pragma once
// A fairy ball: a colour ball whose destruction releases a flying fairy.
#include "chain/Sphere.h"
#include "engine/Animator.h"
#include "engine/Templates.h"

class Sphere_Fairy : public Sphere {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> activationParticle;
    engine::Prefab flyingFairyPrefab;

    void OnEnable() override;
    void ActivateFairy() override;
    void UpdateRotation(float rollSpeed) override;
};
