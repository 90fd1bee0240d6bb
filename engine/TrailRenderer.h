#pragma once
// A fading ribbon behind a moving object: it records the object's position each
// frame (after LateUpdate movement has settled) and drops points older than `time`.
#include <vector>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    TrailRenderer() { frameCallbacks_ = true; }
    struct Point {
        Vector3 position;
        float time;
    };

    float time = 0.5f;  // seconds a point lives
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor = Color{1, 1, 1, 0};
    float minVertexDistance = 0.05f;
    bool emitting = true;

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Oldest first; the newest point is the object's position.
    const std::vector<Point>& points() const { return points_; }

    void LateUpdate() override;
    void OnEnable() override { points_.clear(); }

private:
    std::vector<Point> points_;
};

}  // namespace engine
