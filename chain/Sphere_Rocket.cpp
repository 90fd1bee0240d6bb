#include "chain/Sphere_Rocket.h"

#include <fmt/format.h>

#include "chain/SpecialBalls.h"
#include "core/SoundManager.h"
#include "engine/Log.h"
#include "engine/Tween.h"

void Sphere_Rocket::Activate() {
    // Set off once: each activation would schedule another removal of the same ball.
    if (fired_ || status == Status::Destroyed) return;
    fired_ = true;
    special_balls::PlayState(animator.get(), "Activation");
    SoundManager::PlaySound(Sounds::ROCKET_ACTIVATION);
    if (engine::Collider* basic = basicCollider.get()) basic->SetEnabled(false);
    // The parts fly along the chain's direction at the ball, one each way.
    const auto& wp = Waypoints();
    engine::Vector3 along{1, 0, 0};
    if (pathIndex >= 0 && pathIndex + 1 < static_cast<int>(wp.size())) {
        const engine::Vector3 d = wp[static_cast<size_t>(pathIndex + 1)] - wp[static_cast<size_t>(pathIndex)];
        if (d.Magnitude() > 0) along = d.Normalized();
    }
    along.z = 0;
    engine::Log::Info(fmt::format("[rocket] activated, direction ({:.2f}, {:.2f})", along.x, along.y));
    Launch(activationCollider1.get(), along);
    Launch(activationCollider2.get(), along * -1.0f);
    // The ball keeps its place and status in the chain while the parts fly: an `Exploding` ball
    // would stop the balls behind it for the two seconds.
    StartCoroutine(DestroyLater());
}

void Sphere_Rocket::Launch(engine::Collider* part, engine::Vector3 direction) {
    if (!part) return;
    part->gameObject()->SetActive(true);
    part->SetEnabled(true);
    engine::Transform* t = part->transform();
    t->SetParent(nullptr, true);
    const engine::Vector3 from = t->position();
    const engine::Vector3 to = from + direction * (PART_SPEED * LIFETIME);
    engine::Tweens::To(t, LIFETIME, [t, from, to](float p) { t->SetPosition(from + (to - from) * p); })
        ->SetEase(engine::Tween::Ease::Linear);
}

engine::Routine Sphere_Rocket::DestroyLater() {
    co_await engine::WaitForSeconds(LIFETIME);
    DestroyRocket();
}

void Sphere_Rocket::OnPartLeftPlayArea() {
    if (status == Status::Destroyed) return;
    if (numberOfRocketPartsTriggered++ == 1) DestroyRocket();
}

void Sphere_Rocket::DestroyRocket() {
    if (IsDestroyed || status == Status::Destroyed) return;
    IsDestroyed = true;
    StopAllCoroutines();
    if (status == Status::Exploding) status = Status::Moving;
    for (engine::Collider* part : {activationCollider1.get(), activationCollider2.get()})
        if (part) {
            part->transform()->SetParent(nullptr, true);
            engine::World::Get().Destroy(part->gameObject(), 2);
        }
    MyDestroy(true, false, false, 0);
    RecheckChain();
}
