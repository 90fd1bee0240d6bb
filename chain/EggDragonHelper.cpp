/*
 * Flies the dragon in two legs, a short hop to the left and then the way to `targetPosition`, and
 * destroys it on arrival. SecondLeg reads the target and scale as it starts, so OverrideTarget has
 * to be called before then to have effect.
 */
#include "chain/EggDragonHelper.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/World.h"

using engine::Tween;
using engine::Vector3;

namespace {
// Scale and move together, in real time; `then` runs when the move ends.
void Fly(engine::Transform* t, float seconds, float scaleBy, Tween::Ease scaleEase, Vector3 to, Tween::Ease moveEase,
         std::function<void()> then) {
    // Both tweens work from these starting values, not from the last step. Scales therefore
    // multiply across legs: 1.15 and then 0.5 end at 0.575 of the original size.
    const Vector3 scale0 = t->localScale();
    const Vector3 from = t->position();
    engine::Tweens::To(t, seconds, [t, scale0, scaleBy](float p) { t->SetLocalScale(scale0 * (1 + (scaleBy - 1) * p)); })
        ->SetEase(scaleEase)
        .SetUpdate(true);
    // Only the move carries `then`, so it runs once per leg although two tweens run.
    engine::Tweens::To(t, seconds, [t, from, to](float p) { t->SetPosition(from + (to - from) * p); })
        ->SetEase(moveEase)
        .SetUpdate(true)
        .OnComplete(std::move(then));
}
}  // namespace

void EggDragonHelper::MoveDragon() {
    // A target set earlier by OverrideTarget is kept; only an unset one is drawn at random.
    if (targetPosition == Vector3{}) {
        targetPosition = {engine::Random::Range(-11.5f, -10.5f), engine::Random::Range(-5.5f, 9.5f) - 0.25f, -5.5f};
    }
    engine::Transform* t = transform();
    const Vector3 p = t->position();
    const Vector3 to{p.x + engine::Random::Range(-0.8f, -0.65f), p.y + engine::Random::Range(-0.85f, 0.85f), -5.5f};
    Fly(t, LEG1_TIME, 1.15f, Tween::Ease::OutCubic, to, Tween::Ease::InOutSine, [this] { SecondLeg(); });
}

void EggDragonHelper::SecondLeg() {
    Fly(transform(), LEG2_TIME, targetScaleMultiplier, Tween::Ease::InCubic, targetPosition, Tween::Ease::InSine, [this] {
        // The callback runs before the object is handed over for destruction.
        if (onFinishedMoving) onFinishedMoving();
        engine::World::Get().Destroy(gameObject());
    });
}

void EggDragonHelper::OverrideTarget(Vector3 position, std::function<void()> onFinished) {
    targetOverriden = true;
    onFinishedMoving = std::move(onFinished);
    // The dragon aims 0.25 below the given point: y = 5 becomes 4.75.
    targetPosition = position - Vector3{0, 1, 0} * 0.25f;
    targetScaleMultiplier = 0.5f;
    // A std::function, so that the lambda can call itself for each child and reach renderers at
    // any depth.
    std::function<void(engine::Transform*)> raise = [&](engine::Transform* x) {
        if (auto* r = x->gameObject()->GetComponent<engine::SpriteRenderer>()) {
            r->sortingLayerName = "UI";
            r->sortingOrder = 1;
        }
        for (int i = 0; i < x->childCount(); ++i)
            raise(x->GetChild(i));
    };
    raise(transform());
}
