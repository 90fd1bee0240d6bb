#pragma once
// Hands the shared curves to screens that ease their motions by them.
#include "core/AnimationCurvesSO.h"
#include "engine/Behaviour.h"

class AnimationCurvesHelper : public engine::Behaviour {
public:
    const AnimationCurvesSO* curvesCollection = nullptr;  // the authored collection when not set

    const engine::AnimationCurve& Get_EaseOut() const { return Curves().easeOut; }
    const engine::AnimationCurve& Get_EaseOutStrong() const { return Curves().easeOutStrong; }
    const engine::AnimationCurve& Get_SmoothLerp() const { return Curves().smoothLerp; }

private:
    const AnimationCurvesSO& Curves() const;
};
