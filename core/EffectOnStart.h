#pragma once
// An entrance: a scale from startValue to endValue in effectDuration seconds of
// real time after startDelay (in-cubic). The position and rotation kinds do nothing.
#include "engine/Behaviour.h"
#include "engine/Math.h"

class EffectOnStart : public engine::Behaviour {
public:
    enum class EffectType { SCALE = 0, POSITION, ROTATION };
    engine::Vector3 startValue{0, 0, 0};
    engine::Vector3 endValue{1, 1, 1};
    float effectDuration = 0.5f;
    float startDelay = 0.25f;
    EffectType effectType = EffectType::SCALE;

    void Awake() override;

private:
    engine::Routine ScaleCoroutine();
};
