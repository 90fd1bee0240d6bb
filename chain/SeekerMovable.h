#pragma once
// What the flying fairy and the flying helicopter share: they take off with
// their navigable, watch their target every frame, and detonate once they have
// hit it or found nothing to hit.
#include <string>

#include "chain/NavigableSphereController.h"
#include "chain/Sphere.h"
#include "engine/Animator.h"
#include "engine/Behaviour.h"

class SeekerMovable : public engine::Behaviour {
public:
    static constexpr float DETONATION_TIME = 0.35f;
    static constexpr float REMOVAL_DELAY = 0.1f;
    static constexpr float UNCOUNT_DELAY = 0.15f;

    engine::Ref<NavigableSphereController> navigable;
    engine::Ref<Sphere> thisSphere;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> explosionParticle;
    bool destroying = false;
    bool Activated = false;

    void Awake() override;
    void Update() override;

protected:
    // Takes off; true when there was something to fly at.
    bool TakeOff();
    // The seeker's end, playing its detonation state.
    void Detonate(const std::string& state);
    virtual void OnTakeOff() {}
    virtual void OnDetonate() {}
    virtual void Destroy() = 0;
    virtual void WhileFlying() {}

private:
    engine::Routine DetonateRoutine();
    bool counted_ = false;
};
