/*
 * Plays a caged dragon's release by unlocking its animation, lifting its sprites to the UI layer
 * and sounding the effects, and keeps the ball upright.
 */
#include "chain/Sphere_Rescue.h"

#include <functional>

#include "chain/SpecialBalls.h"
#include "core/SoundManager.h"
#include "engine/SpriteRenderer.h"

void Sphere_Rescue::AnimateRescue() {
    special_balls::PlayState(animator.get(), "Unlocking");
    // Captured by reference so the lambda can call itself; it is used only inside this method,
    // while that reference is valid.
    std::function<void(engine::Transform*)> raise = [&](engine::Transform* t) {
        if (auto* r = t->gameObject()->GetComponent<engine::SpriteRenderer>()) {
            r->sortingLayerName = "UI";
            r->sortingOrder = 1;
        }
        for (int i = 0; i < t->childCount(); ++i)
            raise(t->GetChild(i));
    };
    raise(transform());
    PlayReleaseEffects();
}

void Sphere_Rescue::PlayReleaseEffects() {
    SoundManager::PlayRandomSound(Sounds::RELEASE_BABY_DRAGON, 2);
    special_balls::PlayHaptic(special_balls::Haptic::RigidImpact);
}

void Sphere_Rescue::UpdateRotation(float /*rollSpeed*/) {
    special_balls::KeepUpright(transform());
}
