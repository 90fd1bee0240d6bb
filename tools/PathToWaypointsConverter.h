#pragma once
// Authoring: turns a level's Bezier paths into the waypoint lists the chains
// follow, gives the first nodes the depth ramp that lifts entering balls out of
// the path start, and places each path's start and hole markers.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

class PathToWaypointsConverter {
public:
    // A cubic Bezier path: anchor, control, control, anchor, control, control, anchor...
    struct BezierPath {
        std::string name;
        std::vector<engine::Vector3> controlPoints;
    };

    struct WaypointPath {
        std::string name;
        int nodeCount = 0;
        std::vector<engine::Vector3> nodes;
        engine::Vector3 spawnerPosition;  // node 0 at the spawner depth
        float spawnerAngle = 0;           // degrees about z; the spawner's down points at node 1
        engine::Vector3 holePosition;     // the last node at depth 0
    };

    static constexpr size_t RAMP_NODES = 8;
    static constexpr std::array<float, RAMP_NODES> RAMP_Z = {0.3f, 0.3f, 0.2f,  0.2f,
                                                             0.1f, 0.1f, 0.05f, 0.05f};
    static constexpr float SPAWNER_Z = -0.15f;
    // Well under the 0.47 ball spacing, so the chain's path walk stays smooth.
    static constexpr float DEFAULT_SPACING = 0.2f;

    // The paths of a document {"paths": [{"name": ..., "controlPoints": [[x, y], ...]}]}.
    // Nothing, with `error` naming the member, for a malformed document or a
    // control point that is not a finite number within the level coordinate bound.
    static std::optional<std::vector<BezierPath>> ParsePaths(std::string_view text,
                                                             std::string* error = nullptr);

    // Points along the curve, evenly spaced by arc length and at most `spacing`
    // apart, both end anchors included. Empty, with `error` set, for a control
    // point count other than 3n + 1 (n >= 1), a spacing that is not positive, a
    // curve of no length, or more nodes than a level's path may have.
    static std::vector<engine::Vector3> Sample(const std::vector<engine::Vector3>& controlPoints,
                                               float spacing, std::string* error = nullptr);

    // A path of more than RAMP_NODES nodes gets the fixed depths on its first nodes.
    static void ApplyRamp(std::vector<engine::Vector3>& nodes);

    // The waypoint path of a node list: the ramp and the two markers.
    static WaypointPath FromNodes(std::string name, std::vector<engine::Vector3> nodes);

    // Every path in order; nothing, with `error` naming the path, when one cannot be sampled.
    static std::optional<std::vector<WaypointPath>> SetWaypointPaths(const std::vector<BezierPath>& paths,
                                                                     float spacing = DEFAULT_SPACING,
                                                                     std::string* error = nullptr);
};
