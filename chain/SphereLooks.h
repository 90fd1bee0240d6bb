#pragma once
// Small helpers the ball's files share for its looks.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace chain_looks {

// Sprites are the balls' materials: a look is a sprite name.
inline void ShowSprite(engine::GameObject* go, const std::vector<std::string>& sprites, int index) {
    if (!go || index < 0 || index >= static_cast<int>(sprites.size())) return;
    if (auto* r = go->GetComponent<engine::SpriteRenderer>()) r->sprite = sprites[index];
}

inline void ScaleToNothing(engine::Transform* t, float seconds) {
    const engine::Vector3 from = t->localScale();
    engine::Tweens::To(t, seconds, [t, from](float p) { t->SetLocalScale(from * (1 - p)); });
}

// An effect of the registry at a point, gone after `seconds`.
inline engine::GameObject* Effect(const engine::Prefab& prefab, engine::Vector3 at, float seconds) {
    if (!prefab) return nullptr;
    engine::GameObject* go = engine::Instantiate(prefab, at, engine::Quaternion::identity());
    if (go) engine::World::Get().Destroy(go, seconds);
    return go;
}

}  // namespace chain_looks
