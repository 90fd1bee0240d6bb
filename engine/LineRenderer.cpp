/*
 * Index-checked access to the points of a polyline, and their conversion to world space.
 */
#include "engine/LineRenderer.h"

#include "engine/Transform.h"

namespace engine {

Vector3 LineRenderer::GetPosition(int i) const {
    // An index outside the list reads as the origin.
    return i >= 0 && i < positionCount() ? positions_[static_cast<size_t>(i)] : Vector3{};
}

void LineRenderer::SetPosition(int i, Vector3 p) {
    if (i >= 0 && i < positionCount()) positions_[static_cast<size_t>(i)] = p;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    // Converted anew on each call; the stored points stay local.
    for (const Vector3& p : positions_)
        out.push_back(transform()->TransformPoint(p));
    return out;
}

}  // namespace engine
