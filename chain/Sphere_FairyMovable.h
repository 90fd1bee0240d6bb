#pragma once
// The flying fairy a fairy ball releases: a seeker that turns to face its target.
#include "chain/SeekerMovable.h"

class Sphere_FairyMovable : public SeekerMovable {
public:
    engine::Ref<engine::Transform> target;  // what it faces
    engine::Ref<engine::Transform> thisTransform;

    void Awake() override;
    void Activate() { TakeOff(); }
    void DestroyFairy() { Detonate("FairyFlyingDetonating"); }

protected:
    void Destroy() override { DestroyFairy(); }
    void WhileFlying() override;
};
