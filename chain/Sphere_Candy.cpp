/*
 * Keeps one wrapped flag and lets it decide what a hit does and what turns. UpdateVisual sets the
 * flag with its idle animation; Activate and ForceUnwrap clear it. A hit on a bare candy explodes
 * and removes the ball.
 */
#include "chain/Sphere_Candy.h"

#include "chain/SpecialBalls.h"
#include "core/SoundManager.h"
#include "engine/Math.h"

void Sphere_Candy::UpdateVisual(bool isWrapped) {
    isWrapped_ = isWrapped;
    special_balls::PlayState(animator.get(), isWrapped ? "CandyWrappedIdle" : "CandyIdle");
}

void Sphere_Candy::Activate() {
    if (status == Status::Destroyed) return;
    if (isWrapped_) {
        special_balls::PlayState(animator.get(), "CandyUnwrap");
        isWrapped_ = false;
        SoundManager::PlaySound(Sounds::CANDY_BALL_UNWRAP);
        // Unwrapped, it may be picked by a seeker once more.
        markedAsTarget = false;
        // The first hit ends here with the ball still in place; the next call finds the flag
        // cleared and takes the destroying path below.
        return;
    }
    special_balls::PlayState(animator.get(), "CandyHit");
    special_balls::DetachAndDestroy(candyHitParticles, 2);
    BeginExploding();
    MyDestroy(false, true, false, 0);
    SoundManager::PlaySound(Sounds::CANDY_BALL_DESTROY);
}

void Sphere_Candy::ForceUnwrap() {
    if (!isWrapped_) return;
    special_balls::PlayState(animator.get(), "CandyUnwrap");
    isWrapped_ = false;
    markedAsTarget = false;
}

void Sphere_Candy::UpdateRotation(float /*rollSpeed*/) {
    if (!isWrapped_) {
        special_balls::KeepUpright(transform());
        return;
    }
    engine::Transform* wrapper = wrappedObj.get();
    if (!wrapper) return;
    // The wrapper's ends point along the chain: towards the leader, or the next waypoint.
    engine::Vector3 towards;
    if (Sphere* l = Leader()) {
        towards = l->Position();
    } else {
        const auto& wp = Waypoints();
        const int next = pathIndex + 1;
        // Without a leader or a further waypoint there is no direction to take, so the wrapper
        // keeps its last angle.
        if (next < 0 || next >= static_cast<int>(wp.size())) return;
        towards = wp[static_cast<size_t>(next)];
    }
    const engine::Vector3 d = towards - Position();
    if (d.x == 0 && d.y == 0) return;
    // A neighbour straight above, d = (0, 2), gives 90 degrees.
    wrapper->SetRotation(engine::Quaternion::Euler({0, 0, std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg}));
}
