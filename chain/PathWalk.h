#pragma once
// The path walk: the point a given distance along a waypoint list from a marker,
// toward the start (side -1) or the hole (any other side). It sits in a header
// because the chain's per-frame pass places every ball with it: inlined there, the
// point comes back in registers, not through memory.
#include <vector>

#include "engine/Math.h"

namespace path_walk {

using engine::Vector3;

// `from` moved along the segment toward `to` (of length `length`) by `by`.
inline Vector3 AlongSegment(Vector3 from, Vector3 to, float length, float by) {
    return length > 0 ? from + (to - from) * (by / length) : from;
}

// `from` moved toward `to` by `by` (not clamped: the walk only asks for points on the stretch).
inline Vector3 Toward(Vector3 from, Vector3 to, float by) {
    Vector3 d = to - from;
    float m = d.Magnitude();
    return m > 0 ? from + d * (by / m) : from;
}

// The walk from `marker`, whose segment starts at waypoint `m`, with the segment
// lengths from `length(k)` (waypoint k to k + 1). Writes the point and its segment;
// false, writing neither, when the walk runs off the path.
template <class Length>
inline bool Walk(const std::vector<Vector3>& wp, const Length& length, Vector3 marker, int m, int side,
                 float distance, Vector3& point, int& pathIndex) {
    const int n = static_cast<int>(wp.size());
    if (n == 0) return false;
    if (side == -1) {
        if (m >= n) m = n - 1;
        if (m < 0) return false;
        float sum = Vector3::Distance(marker, wp[m]);
        if (sum >= distance) {
            pathIndex = m;
            // On the last node there is no next one: stay on the line toward the marker.
            point = m + 1 < n ? AlongSegment(wp[m], wp[m + 1], length(m), sum - distance)
                              : Toward(wp[m], marker, sum - distance);
            return true;
        }
        for (int k = m - 1; k >= 0; --k) {
            const float segment = length(k);
            sum += segment;
            if (sum >= distance) {
                pathIndex = k;
                point = AlongSegment(wp[k], wp[k + 1], segment, sum - distance);
                return true;
            }
        }
        return false;
    }
    if (m < 0 || m + 1 >= n) return false;
    float sum = Vector3::Distance(marker, wp[m + 1]);
    if (sum >= distance) {
        pathIndex = m;
        point = AlongSegment(wp[m + 1], wp[m], length(m), sum - distance);
        return true;
    }
    for (int k = m + 1; k + 1 < n; ++k) {
        const float segment = length(k);
        sum += segment;
        if (sum >= distance) {
            pathIndex = k;
            point = AlongSegment(wp[k + 1], wp[k], segment, sum - distance);
            return true;
        }
    }
    return false;
}

}  // namespace path_walk
