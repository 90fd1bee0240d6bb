/*
 * Turns activation into a separate flyer, spawned from the template at the shown part's position,
 * then removes the ball by force and has the chain rechecked.
 */
#include "chain/Sphere_Helicopter.h"

#include "chain/Sphere_HelicopterMovable.h"
#include "engine/GameObject.h"

void Sphere_Helicopter::Awake() {
    Sphere::Awake();
    if (Sphere_HelicopterMovable* m = movableObject.get()) m->thisSphere = this;
}

void Sphere_Helicopter::Activate() {
    if (isActivated || status == Status::Destroyed) return;
    // Set before the spawn, so a repeated activation releases no second flyer.
    isActivated = true;
    const engine::Vector3 at = movableObject ? movableObject->transform()->position() : Position();
    markedAsTarget = true;
    if (engine::GameObject* copy = engine::Instantiate(movablePrefab, at, engine::Quaternion::identity())) {
        copy->SetName("HelicopterMovableObj");
        if (auto* flyer = copy->GetComponent<Sphere_HelicopterMovable>()) {
            flyer->thisSphere = this;
            flyer->Activate();
        }
    }
    MyDestroy(true, true, false, 0);
    RecheckChain();
}
