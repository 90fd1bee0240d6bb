#pragma once
// A polyline through its positions (world points, or local ones when
// useWorldSpace is off), its width and colour blending from start to end.
#include <vector>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int n) { positions_.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
    Vector3 GetPosition(int i) const;
    // Out-of-range indexes are ignored.
    void SetPosition(int i, Vector3 p);
    void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
    const std::vector<Vector3>& positions() const { return positions_; }
    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColor(Color c) { startColor = endColor = c; }
    // The positions in world space.
    std::vector<Vector3> WorldPositions() const;

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
