/*
 * Makes a cube-shaped box that stays disabled until the backward effect needs it. While it is
 * enabled, balls that enter it reach OnTriggerEnter, which hides or shows a rescue ball's first
 * child according to the ball's `backwardingStatus`. Ending the effect switches the box off and,
 * after a short delay, on again.
 */
#include "chain/BallsEmitterController.h"

#include "chain/Sphere.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

void BallsEmitterController::Start() {
    auto* box = gameObject()->AddComponent<engine::BoxCollider>();
    const engine::Bounds b = box->WorldBounds();
    // The box's world width along x becomes its size on all three axes: 2 wide gives 2 by 2 by 2.
    const float w = b.max.x - b.min.x;
    box->SetSize({w, w, w});
    box->SetEnabled(false);
    addedCollider = box;
}

void BallsEmitterController::EnableCollider() {
    engine::Log::Info("[emitter] EnableCollider");
    if (engine::BoxCollider* box = addedCollider.get()) box->SetEnabled(true);
}

void BallsEmitterController::ReenableCollider() {
    if (engine::BoxCollider* box = addedCollider.get()) box->SetEnabled(false);
    StartCoroutine(EnableLater());
}

engine::Routine BallsEmitterController::EnableLater() {
    co_await engine::WaitForSeconds(REENABLE_DELAY);
    if (engine::BoxCollider* box = addedCollider.get()) box->SetEnabled(true);
}

void BallsEmitterController::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* go = other->gameObject();
    if (!go->CompareTag("Sphere")) return;
    Sphere* ball = go->GetComponent<Sphere>();
    if (!ball || ball->backwardingStatus == -1 || ball->type != Sphere::Type::Rescue) return;
    engine::Transform* self = ball->transform();
    if (self->childCount() == 0) return;
    engine::Ref<engine::GameObject> visual = self->GetChild(0)->gameObject();
    if (ball->backwardingStatus == 0) {
        visual->SetActive(false);
    } else if (ball->backwardingStatus == 1) {
        // The callback may run after the child is gone, so it holds a Ref and checks it before
        // use.
        ball->CheckVisibilityAfterBackwarding(ball->Position(), [visual] {
            if (engine::GameObject* v = visual.get()) v->SetActive(true);
        });
    }
}
