#pragma once
// The shared easing curves of the screens' motions, authored as key frames in
// assets/Curves/AnimationCurves.json: each curve a list of [time, value, inTangent, outTangent].
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/DataAsset.h"

struct AnimationCurvesSO : engine::DataAsset {
    static constexpr const char* PATH = "Curves/AnimationCurves";
    enum class CurveType { easeIn = 0, easeOut, easeOutStrong, parabola, parabolaInverse, smoothLerp, smoothLerpDefault };

    engine::AnimationCurve easeIn = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve easeOut = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve easeOutStrong = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve parabola = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve parabolaInverse = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve smoothLerp = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve smoothLerpDefault = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    void Read(engine::DataAssetReader& r) override;
    // The curve of that type; a value outside the list gives easeIn.
    const engine::AnimationCurve& GetCurve(CurveType type) const;
};
