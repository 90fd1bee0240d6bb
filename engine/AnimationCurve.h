#pragma once
// A key-framed curve: keys of (time, value, in tangent, out tangent), evaluated
// as cubic Hermite segments between neighbouring keys and held flat beyond the
// first and last key. An empty curve evaluates to 0.
#include <vector>

namespace engine {

class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Key> keys);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

private:
    std::vector<Key> keys_;
};

}  // namespace engine
