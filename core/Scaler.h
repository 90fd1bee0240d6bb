#pragma once
// A breathing scale: while enabled it goes back to its scale at creation, then
// grows to that times `multiplier`, and so on, each leg lasting `duration`
// seconds of game time eased by a shared curve.
#include "core/AnimationCurvesSO.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class Scaler : public engine::Behaviour {
public:
    const AnimationCurvesSO* curvesSO = nullptr;  // the authored collection when not set
    AnimationCurvesSO::CurveType curveType = AnimationCurvesSO::CurveType::easeIn;
    float speed = 1;  // not read
    float duration = 0.5f;
    float multiplier = 1.1f;
    engine::Vector3 originalScale{1, 1, 1};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ScaleCoroutine();
    engine::Routine Leg(engine::Vector3 from, engine::Vector3 to);
    const engine::AnimationCurve* curve_ = nullptr;
    engine::Coroutine running_;
};
