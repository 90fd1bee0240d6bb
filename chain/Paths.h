#pragma once
// The waypoint lists of the level's paths (at most two). One second after the
// paths are set, each list gets one more node below its hole (z 0.5): the ball
// sinks along that last segment.
#include <array>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Paths : public engine::Behaviour {
public:
    static constexpr int MAX_PATHS = 2;
    static constexpr float SINK_DEPTH = 0.5f;

    static inline engine::Ref<Paths> instance;
    // Read-only: the lists change through SetAuthoredPaths and AddLastNode only, so that the
    // segment lengths the chain walks by always agree with them.
    const std::array<std::vector<engine::Vector3>, MAX_PATHS>& waypoints() const { return waypoints_; }

    // The authored paths of the level, in order; lists past the second are ignored.
    void SetAuthoredPaths(const std::vector<std::vector<engine::Vector3>>& paths);
    // Appends the sink node to every non-empty list.
    void AddLastNode();
    // The authored nodes of a path, without the sink node.
    const std::vector<engine::Vector3>& GetRawWaypoints(int index) const;
    int GetNumberOfPaths() const { return numberOfPaths_; }
    float GetPathLength(int index) const;
    // The list of a path, or an empty one for an index out of range.
    const std::vector<engine::Vector3>& Waypoints(int index) const;
    // Length of each segment of a path's list (waypoint k to k + 1), kept with the lists:
    // the chain walks them for every ball every frame.
    const std::vector<float>& SegmentLengths(int index) const;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine AddLastNodeLater();

    void MeasureSegments();

    std::array<std::vector<engine::Vector3>, MAX_PATHS> waypoints_;
    std::array<std::vector<engine::Vector3>, MAX_PATHS> raw_;
    std::array<std::vector<float>, MAX_PATHS> lengths_;
    int numberOfPaths_ = 0;
    bool sinkAdded_ = false;
};
