#pragma once
// Small steps the special balls share: playing a named animation state, the
// haptic presets, and effects that leave the ball and outlive it.
#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "sdk/Haptics.h"

namespace special_balls {

using Haptic = sdk::Haptics::Preset;

inline void PlayHaptic(Haptic preset) {
    sdk::Haptics::PlayPreset(preset);
}

// Plays `state` on the animator when there is one; a template without the state only logs.
inline void PlayState(engine::Animator* animator, const std::string& state) {
    if (animator) animator->Play(state);
}

// The effect leaves the ball (it stays where it is) and goes `seconds` later.
inline void DetachAndDestroy(engine::Ref<engine::GameObject>& effect, float seconds) {
    engine::GameObject* go = effect.get();
    if (!go) return;
    go->SetActive(true);
    go->transform()->SetParent(nullptr, true);
    engine::World::Get().Destroy(go, seconds);
    effect.reset();
}

inline void KeepUpright(engine::Transform* t) {
    t->SetRotation(engine::Quaternion::identity());
}

}  // namespace special_balls
