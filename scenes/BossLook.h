#pragma once
// Draws what the boss's animations show: it rises on appearing, blinks while it
// is invulnerable, raises and drops its stone wall, and crumbles on its death;
// its fog fades in and out by the fog's own animator.
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace scenes {

class BossLook : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> body;
    engine::Ref<engine::SpriteRenderer> stones;
    engine::Ref<engine::Animator> fogAnimator;
    engine::Ref<engine::SpriteRenderer> fog;

    void LateUpdate() override;
};

}  // namespace scenes
