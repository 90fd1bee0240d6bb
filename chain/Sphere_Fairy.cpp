/*
 * Plays a randomly numbered idle animation and, on activation, releases a separate flying fairy
 * before the ball itself is exploded and removed. The flying object is created on its own, so it
 * outlives the ball.
 */
#include "chain/Sphere_Fairy.h"

#include <fmt/format.h>

#include "chain/SpecialBalls.h"
#include "chain/Sphere_FairyMovable.h"
#include "core/SoundManager.h"
#include "engine/Random.h"

void Sphere_Fairy::OnEnable() {
    special_balls::PlayState(animator.get(), fmt::format("FairyIdle{}", engine::Random::Range(1, 4)));
    IsVisibleOnLevel = true;
}

void Sphere_Fairy::ActivateFairy() {
    // A ball already destroyed must not release a second fairy.
    if (status == Status::Destroyed) return;
    if (engine::GameObject* p = activationParticle.get()) p->SetActive(true);
    const engine::Vector3 at = Position() - engine::Vector3{0, 0, 1};
    // Marked first: the fairy it releases must not pick the ball it came from.
    markedAsTarget = true;
    if (engine::GameObject* flying = engine::Instantiate(flyingFairyPrefab, at, engine::Quaternion::identity())) {
        // Sets the scale outright, replacing whatever the prefab had, before the fairy is
        // activated.
        flying->transform()->SetLocalScale(engine::Vector3{1, 1, 1} * 0.48f);
        if (auto* fairy = flying->GetComponent<Sphere_FairyMovable>()) fairy->Activate();
    }
    SoundManager::PlaySound(Sounds::FAIRY_BALL_ACTIVATE);
    special_balls::PlayHaptic(special_balls::Haptic::MediumImpact);
    BeginExploding();
    MyDestroy(false, true, true, 0);
}

void Sphere_Fairy::UpdateRotation(float /*rollSpeed*/) {
    special_balls::KeepUpright(transform());
}
