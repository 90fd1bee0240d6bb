/*
 * Sets the start scale, waits, then hands the scaling to a tween.
 */
#include "core/EffectOnStart.h"

#include "engine/Transform.h"
#include "engine/Tween.h"

void EffectOnStart::Awake() {
    if (effectType != EffectType::SCALE) return;
    // Set before the delay, so the object does not show at its authored size meanwhile.
    transform()->SetLocalScale(startValue);
    StartCoroutine(ScaleCoroutine());
}

engine::Routine EffectOnStart::ScaleCoroutine() {
    co_await engine::WaitForSecondsRealtime(startDelay);
    engine::Transform* t = transform();
    const engine::Vector3 from = startValue, to = endValue;
    // In-cubic starts slowly: with the default values, half the time gives a scale of 0.125.
    engine::Tweens::To(t, effectDuration, [t, from, to](float p) { t->SetLocalScale(engine::Vector3::LerpUnclamped(from, to, p)); })
        ->SetEase(engine::Tween::Ease::InCubic)
        .SetUpdate(true);
}
