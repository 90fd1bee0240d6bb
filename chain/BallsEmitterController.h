#pragma once
// A trigger box at a path start that looks after rescue balls while the
// backward effect runs the chains back past the start: their caged dragon is
// hidden while they are behind the start and shown again once they move on.
#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Routine.h"

class BallsEmitterController : public engine::Behaviour {
public:
    static constexpr float REENABLE_DELAY = 0.02f;
    engine::Ref<engine::BoxCollider> addedCollider;

    void Start() override;
    // The backward effect starts.
    void EnableCollider();
    // The backward effect ends: the box is switched off and on so that the balls still inside
    // are reported entering again.
    void ReenableCollider();
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Routine EnableLater();
};
