#pragma once
// A protector on the path: the first rolling chain ball that runs into it sets
// it off once. It then destroys the front balls of that ball's segment one after
// another (the segment's last ball always stays).
#include <cstdint>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Templates.h"

class Sphere;

class ProtectorInteractionHelper : public engine::Behaviour {
public:
    static constexpr float EFFECT_LIFETIME = 3;

    int32_t numberOfSpheresToDestroy = 10;
    float delayBetweenDestroyingSpheres = 0.2f;
    engine::Ref<engine::Animator> animator;
    engine::Prefab sphereExplosionParticlePrefab;
    engine::Vector3 particleScale{0.4f, 0.4f, 0.4f};

    // Set off and not yet done with its balls.
    bool IsExploding() const { return exploding_; }
    bool IsSpent() const { return spent_; }
    // Balls it has handled so far.
    int Handled() const { return handled_; }

    // The balls that set a protector off: plain colours, hidden, black and candy, while rolling.
    static bool SetsOff(const Sphere& ball);

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Routine DestroySpheres(engine::Ref<Sphere> head);
    void HandleSphere(Sphere* ball);
    engine::Ref<engine::Collider> collider_;
    bool exploding_ = false;
    bool spent_ = false;
    int handled_ = 0;
};
