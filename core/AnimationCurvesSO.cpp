/*
 * Reads the named curves from the asset and hands them out by type. Read takes each curve on its
 * own, so a bad one is reported without spoiling the others.
 */
#include "core/AnimationCurvesSO.h"

#include "engine/DataAssetReader.h"

namespace {
// One key as authored: [time, value, inTangent, outTangent].
engine::AnimationCurve ToCurve(const std::vector<std::vector<float>>& keys, bool& ok) {
    std::vector<engine::AnimationCurve::Key> out;
    for (const auto& k : keys) {
        if (k.size() != 4) {
            // One malformed key rejects the whole curve: [0, 0, 1] has three numbers, so the flag
            // drops and the caller discards the result. The loop never sets it back to true.
            ok = false;
            continue;
        }
        out.push_back({k[0], k[1], k[2], k[3]});
    }
    return engine::AnimationCurve(std::move(out));
}
}  // namespace

void AnimationCurvesSO::Read(engine::DataAssetReader& r) {
    struct Named {
        const char* name;
        engine::AnimationCurve* curve;
    };
    for (Named n : {Named{"easeIn", &easeIn}, Named{"easeOut", &easeOut}, Named{"easeOutStrong", &easeOutStrong},
                    Named{"parabola", &parabola}, Named{"parabolaInverse", &parabolaInverse},
                    Named{"smoothLerp", &smoothLerp}, Named{"smoothLerpDefault", &smoothLerpDefault}}) {
        std::vector<std::vector<float>> keys;
        r.Field(n.name, keys);
        // An absent or empty list is no error; the curve keeps the value it had, at first the
        // default ease.
        if (keys.empty()) continue;
        bool ok = true;
        engine::AnimationCurve curve = ToCurve(keys, ok);
        if (ok)
            *n.curve = std::move(curve);
        else
            r.Error(std::string(n.name) + ": every key must be [time, value, inTangent, outTangent]");
    }
}

// easeIn leaves the switch by break, so it shares the final return with values outside the enum.
const engine::AnimationCurve& AnimationCurvesSO::GetCurve(CurveType type) const {
    switch (type) {
        case CurveType::easeOut:
            return easeOut;
        case CurveType::easeOutStrong:
            return easeOutStrong;
        case CurveType::parabola:
            return parabola;
        case CurveType::parabolaInverse:
            return parabolaInverse;
        case CurveType::smoothLerp:
            return smoothLerp;
        case CurveType::smoothLerpDefault:
            return smoothLerpDefault;
        case CurveType::easeIn:
            break;
    }
    return easeIn;
}
