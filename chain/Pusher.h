#pragma once
// The cart at the back of every wave that drives it: it faces the ball it
// pushes, and its wheels turn with its speed and its direction.
#include "chain/Sphere.h"
#include "engine/Animator.h"
#include "engine/Object.h"

class Pusher : public Sphere {
public:
    engine::Ref<engine::Animator> anim1;  // child "Wheel1"
    engine::Ref<engine::Animator> anim2;  // child "Wheel2"

    void UpdateRotation(float rollSpeed) override;
    void Update() override;

protected:
    void OnDirectionChanged() override;
};
