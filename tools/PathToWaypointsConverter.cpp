/*
 * Turns Bezier control points into evenly spaced nodes with depths and markers. ParsePaths reads
 * the control points from JSON; SetWaypointPaths then runs each path through Sample and hands the
 * nodes to FromNodes, which applies the ramp and derives the markers. The functions share no
 * state, and failures come back as an empty result plus an optional message.
 */
#include "tools/PathToWaypointsConverter.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "data/LevelLimits.h"

using engine::Vector3;

namespace {

// Fine enough that resampling the flattened curve is exact to well under a millimetre.
constexpr int FLATTEN_STEPS = 48;

// The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. t = 0 gives p0 and t =
// 1 gives p1.
Vector3 Cubic(const Vector3& p0, const Vector3& c0, const Vector3& c1, const Vector3& p1, float t) {
    float u = 1 - t;
    return p0 * (u * u * u) + c0 * (3 * u * u * t) + c1 * (3 * u * t * t) + p1 * (t * t * t);
}

}  // namespace

std::optional<std::vector<PathToWaypointsConverter::BezierPath>> PathToWaypointsConverter::ParsePaths(
    std::string_view text, std::string* error) {
    using Json = nlohmann::json;
    auto fail = [&](std::string what) -> std::optional<std::vector<BezierPath>> {
        if (error) *error = std::move(what);
        return std::nullopt;
    };
    // With exceptions turned off, bad syntax yields a discarded value, which the next test turns
    // into an ordinary failure.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("paths") || !doc["paths"].is_array())
        return fail("expected an object with a list \"paths\"");
    std::vector<BezierPath> paths;
    for (size_t i = 0; i < doc["paths"].size(); ++i) {
        const Json& p = doc["paths"][i];
        BezierPath path;
        // The fallback name counts from 1 while error messages use the index from 0, so an unnamed
        // paths[0] is "Path1".
        path.name = p.is_object() && p.contains("name") && p["name"].is_string()
                        ? p["name"].get<std::string>()
                        : fmt::format("Path{}", i + 1);
        const Json* cps = p.is_object() && p.contains("controlPoints") ? &p["controlPoints"] : nullptr;
        if (!cps || !cps->is_array())
            return fail(fmt::format("paths[{}]: expected a list \"controlPoints\"", i));
        for (size_t k = 0; k < cps->size(); ++k) {
            const Json& j = (*cps)[k];
            const std::string where = fmt::format("paths[{}].controlPoints[{}]", i, k);
            if (!j.is_array() || j.size() < 2 || j.size() > 3)
                return fail(where + ": expected [x, y] or [x, y, z]");
            // A two-number point keeps z at 0.
            float c[3] = {0, 0, 0};
            for (size_t d = 0; d < j.size(); ++d) {
                if (!j[d].is_number()) return fail(fmt::format("{}[{}]: expected a number", where, d));
                // Held as a double so the bound is tested before narrowing to float.
                const double v = j[d].get<double>();
                // The loader refuses nodes beyond the bound, and the curve between
                // such points keeps finite lengths.
                if (!(std::fabs(v) <= LevelLimits::MAX_COORDINATE))
                    return fail(fmt::format("{}[{}]: coordinate {} outside ±{}", where, d, v,
                                            LevelLimits::MAX_COORDINATE));
                c[d] = static_cast<float>(v);
            }
            path.controlPoints.push_back({c[0], c[1], c[2]});
        }
        paths.push_back(std::move(path));
    }
    return paths;
}

std::vector<Vector3> PathToWaypointsConverter::Sample(const std::vector<Vector3>& controlPoints,
                                                      float spacing, std::string* error) {
    auto fail = [&](std::string what) {
        if (error) *error = std::move(what);
        return std::vector<Vector3>{};
    };
    // Written as a negated comparison so that NaN is refused too.
    if (!(spacing > 0) || !std::isfinite(spacing)) return fail("spacing must be a number above 0");
    // Accepts 4, 7, 10 and so on. The size test comes first because subtracting 1 from an empty
    // list's unsigned size would wrap.
    if (controlPoints.size() < 4 || (controlPoints.size() - 1) % 3 != 0)
        return fail(
            fmt::format("{} control points (a cubic path needs 3n + 1, n >= 1)", controlPoints.size()));

    // Neighbouring curves share an anchor, so k starts at 1 to avoid adding it twice. Seven
    // control points give 1 + 2 * 48 = 97 points.
    std::vector<Vector3> line{controlPoints.front()};
    for (size_t s = 0; s + 3 < controlPoints.size(); s += 3)
        for (int k = 1; k <= FLATTEN_STEPS; ++k)
            line.push_back(Cubic(controlPoints[s], controlPoints[s + 1], controlPoints[s + 2],
                                 controlPoints[s + 3], static_cast<float>(k) / FLATTEN_STEPS));

    // along[i] is the length of the polyline from its start to line[i], so it never decreases.
    std::vector<double> along(line.size(), 0.0);
    for (size_t i = 1; i < line.size(); ++i)
        along[i] = along[i - 1] + Vector3::Distance(line[i - 1], line[i]);
    const double total = along.back();
    if (!std::isfinite(total)) return fail("the path's length is not a finite number");
    if (total < 1e-4) return fail("the path has no length");

    // Counted in double first: a tiny spacing must not wrap the node count.
    const double segments = std::max(1.0, std::ceil(total / spacing - 1e-6));
    if (segments + 1 > LevelLimits::MAX_PATH_NODES)
        return fail(fmt::format("spacing {} gives {:.0f} nodes (a level's path has at most {})", spacing,
                                segments + 1, LevelLimits::MAX_PATH_NODES));
    const int count = static_cast<int>(segments);
    // The step shrinks to fit a whole number of segments: length 1 at spacing 0.3 gives 4 segments
    // of 0.25 and 5 nodes.
    const double step = total / count;
    std::vector<Vector3> nodes{line.front()};
    size_t seg = 1;
    for (int n = 1; n < count; ++n) {
        const double target = step * n;
        // Targets only grow, so `seg` never moves back and one pass over the line serves all
        // nodes. The size test holds it on the last piece.
        while (seg + 1 < line.size() && along[seg] < target)
            ++seg;
        // Coincident points make a piece of zero length, which must not be divided by. For a piece
        // from 1.0 to 1.5, target 1.2 gives t = 0.4.
        const double len = along[seg] - along[seg - 1];
        const float t = len > 0 ? static_cast<float>((target - along[seg - 1]) / len) : 0.0f;
        nodes.push_back(Vector3::LerpUnclamped(line[seg - 1], line[seg], t));
    }
    // The end anchor is copied, not interpolated, so rounding cannot shift it.
    nodes.push_back(line.back());
    return nodes;
}

// Overwrites only z, replacing any depth from the control points. A path of exactly RAMP_NODES
// nodes stays unchanged.
void PathToWaypointsConverter::ApplyRamp(std::vector<Vector3>& nodes) {
    if (nodes.size() <= RAMP_NODES) return;
    for (size_t i = 0; i < RAMP_NODES; ++i)
        nodes[i].z = RAMP_Z[i];
}

PathToWaypointsConverter::WaypointPath PathToWaypointsConverter::FromNodes(std::string name,
                                                                           std::vector<Vector3> nodes) {
    WaypointPath path;
    path.name = std::move(name);
    ApplyRamp(nodes);
    path.nodeCount = static_cast<int>(nodes.size());
    if (!nodes.empty()) {
        path.spawnerPosition = {nodes.front().x, nodes.front().y, SPAWNER_Z};
        path.holePosition = {nodes.back().x, nodes.back().y, 0};
        if (nodes.size() > 1) {
            // Rotating (0, -1) by a turns it to (sin a, -cos a).
            float dx = nodes[1].x - nodes[0].x, dy = nodes[1].y - nodes[0].y;
            // A path heading right (1, 0) gives 90 degrees, and one heading straight down gives 0.
            // Coincident first nodes have no direction and keep the default 0.
            if (dx != 0 || dy != 0) path.spawnerAngle = std::atan2(dx, -dy) * engine::Mathf::Rad2Deg;
        }
    }
    // Moved last, since the count and both markers are read from `nodes` above.
    path.nodes = std::move(nodes);
    return path;
}

std::optional<std::vector<PathToWaypointsConverter::WaypointPath>> PathToWaypointsConverter::SetWaypointPaths(
    const std::vector<BezierPath>& paths, float spacing, std::string* error) {
    std::vector<WaypointPath> out;
    for (size_t i = 0; i < paths.size(); ++i) {
        std::string why;
        auto nodes = Sample(paths[i].controlPoints, spacing, &why);
        // Sample returns at least both end nodes on success, so empty means failure. One bad path
        // discards the whole result, while an empty input list succeeds with an empty list.
        if (nodes.empty()) {
            if (error) *error = fmt::format("path {} \"{}\": {}", i, paths[i].name, why);
            return std::nullopt;
        }
        out.push_back(FromNodes(paths[i].name, std::move(nodes)));
    }
    return out;
}
