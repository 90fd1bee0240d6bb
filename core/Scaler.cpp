/*
 * Pulses the object's scale in an endless coroutine that OnEnable starts and OnDisable stops.
 * ScaleCoroutine picks each target, and Leg moves there frame by frame along the curve.
 */
#include "core/Scaler.h"

#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"

void Scaler::Awake() {
    originalScale = transform()->localScale();
}

void Scaler::OnEnable() {
    if (!curvesSO) curvesSO = engine::Resources::Load<AnimationCurvesSO>(AnimationCurvesSO::PATH);
    // Must be set before the coroutine starts, since Leg reads it.
    curve_ = &curvesSO->GetCurve(curveType);
    running_ = StartCoroutine(ScaleCoroutine());
}

void Scaler::OnDisable() {
    StopCoroutine(running_);
}

engine::Routine Scaler::ScaleCoroutine() {
    // The first leg goes back to originalScale, so a pulse cut off by OnDisable does not add to
    // the next growth.
    for (bool back = true;; back = !back) {
        const engine::Vector3 from = transform()->localScale();
        co_await Leg(from, back ? originalScale : from * multiplier);
    }
}

engine::Routine Scaler::Leg(engine::Vector3 from, engine::Vector3 to) {
    for (float t = 0; t < duration; t += engine::Time::deltaTime()) {
        const float k = engine::Mathf::Clamp01(curve_->Evaluate(duration > 0 ? t / duration : 1));
        transform()->SetLocalScale(engine::Vector3::Lerp(from, to, k));
        co_await engine::WaitForNextFrame();
    }
    // The loop ends without drawing the curve's end, so the last value is set here.
    transform()->SetLocalScale(engine::Vector3::Lerp(from, to, engine::Mathf::Clamp01(curve_->Evaluate(1))));
}
