#pragma once
// A diamond ball: kind `Diamond`, the colour it stands for in `subType`. It goes
// when a run of that colour next to it goes.
#include "chain/Sphere.h"
#include "engine/Animator.h"
#include "engine/SpriteRenderer.h"

class Sphere_Diamond : public Sphere {
public:
    int subType = 0;  // a Sphere::Type colour value
    engine::Ref<engine::SpriteRenderer> graphics;
    engine::Ref<engine::Animator> animator;

    void OnEnable() override;
    void DestroyDiamond() override;
    // The goals fly the diamond to their counter over the interface.
    void UpdateSortingLayerForUI_CollectMission();
    void UpdateRotation(float rollSpeed) override;
};
