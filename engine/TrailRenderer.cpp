/*
 * Ages trail points on scaled game time, so a trail stops fading while the time scale is 0.
 */
#include "engine/TrailRenderer.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

void TrailRenderer::LateUpdate() {
    float now = Time::time();
    std::erase_if(points_, [&](const Point& p) { return now - p.time > time; });
    // Expiry comes first, so a trail that stops emitting still fades out.
    if (!emitting) return;
    Vector3 here = transform()->position();
    // Distance is measured from the last recorded point, not the moving head; otherwise slow
    // movement would never add a point.
    if (points_.size() >= 2 &&
        Vector3::Distance(points_[points_.size() - 2].position, here) < minVertexDistance) {
        points_.back() = {here, now};  // the head follows the object between recorded points
        return;
    }
    points_.push_back({here, now});
}

}  // namespace engine
