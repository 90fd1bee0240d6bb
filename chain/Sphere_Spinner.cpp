/*
 * Sends the spinner's runner back along the waypoints and blows the ball up when it arrives.
 * ActivateSpinner counts the spinner, frees the runner and starts the tween, whose completion
 * calls OnCompletePath. If the ball is removed earlier, OnDestroy cleans up instead. IsDestroyed
 * is shared by both endings, so ResolveSpinners is called from only one of them.
 */
#include "chain/Sphere_Spinner.h"

#include "chain/SpecialBalls.h"
#include "core/SoundManager.h"
#include "engine/Log.h"
#include "level/BoosterHelper_Spinner.h"

void Sphere_Spinner::ActivateSpinner() {
    engine::Log::Info("[spinner] ActivateSpinner");
    // A second activation would raise spinnersActivated again for the same ball.
    if (isActivated || status == Status::Destroyed) return;
    isActivated = true;
    ++BoosterHelper_Spinner::spinnersActivated;
    engine::Transform* self = transform();
    if (self->childCount() > 0 && self->GetChild(0)->childCount() > 0)
        special_balls::PlayState(self->GetChild(0)->GetChild(0)->gameObject()->GetComponent<engine::Animator>(),
                                 "Blink");
    if (engine::TrailRenderer* trail = trailRenderer.get()) trail->SetEnabled(true);
    if (engine::Collider* basic = basicCollider.get()) basic->SetEnabled(false);
    engine::Collider* runner = activationCollider.get();
    if (runner) {
        runner->SetEnabled(true);
        // The runner's path: from the ball back along the chain to the path's start.
        std::vector<engine::Vector3> path{runner->transform()->position()};
        const auto& wp = Waypoints();
        // The index is held to the last waypoint: pathIndex 7 with five waypoints walks 4, 3, 2,
        // 1, 0. With no waypoints the loop is skipped and the path holds just the runner's own
        // position.
        for (int i = std::min(pathIndex, static_cast<int>(wp.size()) - 1); i >= 0; --i)
            path.push_back(wp[static_cast<size_t>(i)]);
        // Off the ball, the runner is no longer carried by it, but must then be destroyed
        // separately.
        runner->transform()->SetParent(nullptr, true);
        spinnerPathNew = engine::Tweens::MoveAlong(runner->transform(), std::move(path), RUN_SPEED);
        spinnerPathNew->SetLink(this).OnComplete([this] { OnCompletePath(); });
    } else {
        // Without a runner there is no tween to wait for, so the spinner finishes at once.
        OnCompletePath();
    }
    SoundManager::PlaySound(Sounds::SPINNER_ACTIVATE);
}

void Sphere_Spinner::OnCompletePath() {
    if (IsDestroyed) return;
    // Set before Explode, so that an OnDestroy that follows doesn't resolve the spinners a second
    // time.
    IsDestroyed = true;
    if (engine::Collider* runner = activationCollider.get()) {
        runner->SetEnabled(false);
        engine::World::Get().Destroy(runner->gameObject(), 0.3f);
    }
    Explode();
    SoundManager::PlaySound(Sounds::SPINNER_DESTROY);
    BoosterHelper_Spinner::ResolveSpinners();
    special_balls::PlayHaptic(special_balls::Haptic::RigidImpact);
}

void Sphere_Spinner::UpdateRotation(float /*rollSpeed*/) {
    special_balls::KeepUpright(transform());
}

void Sphere_Spinner::OnDestroy() {
    // Removed some other way while its runner was out: the runner goes too, and the gap rule
    // is no longer held back for it.
    if (isActivated && !IsDestroyed) {
        IsDestroyed = true;
        if (engine::Collider* runner = activationCollider.get()) engine::World::Get().Destroy(runner->gameObject());
        BoosterHelper_Spinner::ResolveSpinners();
    }
    Sphere::OnDestroy();
}
