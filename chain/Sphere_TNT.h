#pragma once
// TNT: a blast that grows around the ball and sets off what it reaches.
#include "chain/Sphere_WinStreakPower.h"
#include "engine/Animator.h"

class Sphere_TNT : public Sphere_WinStreakPower {
public:
    static constexpr float BLAST_TIME = 0.15f;
    static constexpr float REMOVAL_DELAY = 0.5f;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> activationCollider;  // the blast
    engine::Ref<engine::GameObject> explosionParticle;
    float explosionRadius = 15;

    void Activate() override;

private:
    engine::Routine RemoveLater();
    bool fired_ = false;
};
