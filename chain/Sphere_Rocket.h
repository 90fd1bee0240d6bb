#pragma once
// A rocket: two parts fly off along the chain both ways and set off what they
// touch; the ball goes when both are out of the play area, or after 2 s.
#include "chain/Sphere_WinStreakPower.h"
#include "engine/Animator.h"
#include "engine/Collider.h"

class Sphere_Rocket : public Sphere_WinStreakPower {
public:
    static constexpr float LIFETIME = 2;
    static constexpr float PART_SPEED = 14;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Collider> basicCollider;
    engine::Ref<engine::Collider> activationCollider1;
    engine::Ref<engine::Collider> activationCollider2;
    int numberOfRocketPartsTriggered = 0;

    void Activate() override;
    void DestroyRocket();
    // A part has left the play area.
    void OnPartLeftPlayArea();

private:
    engine::Routine DestroyLater();
    void Launch(engine::Collider* part, engine::Vector3 direction);
    bool fired_ = false;
};

// Marks a rocket part, so that the play area's bound can tell its rocket it left.
class RocketPart : public engine::Behaviour {
public:
    engine::Ref<Sphere_Rocket> rocket;
};
