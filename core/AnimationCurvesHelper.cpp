/*
 * A collection set on the helper takes precedence over the authored asset.
 */
#include "core/AnimationCurvesHelper.h"

#include "engine/Resources.h"

const AnimationCurvesSO& AnimationCurvesHelper::Curves() const {
    return curvesCollection ? *curvesCollection : *engine::Resources::Load<AnimationCurvesSO>(AnimationCurvesSO::PATH);
}
