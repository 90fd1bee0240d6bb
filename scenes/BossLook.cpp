/*
 * Turns the state names and clip progress of two animators into scale, alpha and visibility for
 * three sprites. Nothing is kept between frames: each value starts from a default, so leaving a
 * state undoes its look on the next call. Without the main animator nothing is updated, the fog
 * included.
 */
#include "scenes/BossLook.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

namespace scenes {
namespace {

float EaseOut(float t) {
    t = engine::Mathf::Clamp01(t);
    return 1 - (1 - t) * (1 - t);
}

}  // namespace

void BossLook::LateUpdate() {
    engine::Animator* a = animator.get();
    if (!a) return;
    const std::string& state = a->currentState();
    // Time beyond the clip's end holds the final pose and keeps the alphas from going negative.
    const float t = engine::Mathf::Clamp01(a->normalizedTime());
    if (engine::SpriteRenderer* b = body.get()) {
        float scale = 1, alpha = 1;
        if (state == "Appear") {
            scale = EaseOut(t);
        } else if (state == "Hit") {
            // Invulnerable: it blinks until it is idle again.
            alpha = std::fmod(engine::Time::time(), 0.2f) < 0.1f ? 0.35f : 1.0f;
        } else if (state == "Destroy") {
            scale = 1 - 0.6f * t;
            alpha = 1 - t;
        }
        b->transform()->SetLocalScale(engine::Vector3::one() * scale);
        b->color.a = alpha;
    }
    if (engine::SpriteRenderer* s = stones.get()) {
        // Stays zero, and so hides the wall, outside the three stone states. The arrival's factor
        // of 1.6 completes the rise at t = 0.625, since EaseOut clamps its input.
        float wall = 0;
        if (state == "StonesArrival")
            wall = EaseOut(t * 1.6f);
        else if (state == "StonesStanding")
            wall = 1;
        else if (state == "StonesDeparting")
            wall = 1 - t;
        s->SetEnabled(wall > 0);
        s->transform()->SetLocalScale(engine::Vector3::one() * (0.6f + 0.4f * wall));
        s->color.a = wall;
    }
    engine::Animator* fa = fogAnimator.get();
    engine::SpriteRenderer* f = fog.get();
    if (fa && f) {
        const std::string& fs = fa->currentState();
        const float ft = engine::Mathf::Clamp01(fa->normalizedTime());
        const float alpha = fs == "FogArrival" ? ft : fs == "FogDeparting" ? 1 - ft : 1;
        f->color.a = 0.85f * alpha;
    }
}

}  // namespace scenes
