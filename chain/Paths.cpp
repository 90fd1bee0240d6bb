/*
 * Keeps two copies of each path: the raw nodes as given, and the working list that gains a sink
 * node a second later. SetAuthoredPaths fills both and starts the timer, and MeasureSegments must
 * run after each change to the working lists so that the cached lengths still match them.
 */
#include "chain/Paths.h"

#include <fmt/format.h>

#include "engine/Log.h"

namespace {
const std::vector<engine::Vector3> NO_WAYPOINTS;
const std::vector<float> NO_LENGTHS;
}  // namespace

void Paths::Awake() {
    instance = this;
}

void Paths::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void Paths::SetAuthoredPaths(const std::vector<std::vector<engine::Vector3>>& paths) {
    if (paths.size() > MAX_PATHS)
        engine::Log::Warning(
            fmt::format("[pro] {} paths given, only the first {} are used", paths.size(), MAX_PATHS));
    numberOfPaths_ = 0;
    sinkAdded_ = false;
    // Goes over both slots even when fewer paths are given, so that a slot filled by an earlier
    // call is emptied.
    for (int i = 0; i < MAX_PATHS; ++i) {
        raw_[i] = i < static_cast<int>(paths.size()) ? paths[i] : std::vector<engine::Vector3>{};
        waypoints_[i] = raw_[i];
        if (i < static_cast<int>(paths.size())) ++numberOfPaths_;
    }
    MeasureSegments();
    StartCoroutine(AddLastNodeLater());
}

engine::Routine Paths::AddLastNodeLater() {
    co_await engine::WaitForSeconds(1);
    AddLastNode();
}

void Paths::AddLastNode() {
    // Keeps a second call from appending another sink node until new paths are set.
    if (sinkAdded_) return;
    sinkAdded_ = true;
    for (auto& list : waypoints_) {
        if (list.empty()) continue;
        engine::Vector3 last = list.back();
        list.push_back({last.x, last.y, SINK_DEPTH});
    }
    MeasureSegments();
}

void Paths::MeasureSegments() {
    for (int i = 0; i < MAX_PATHS; ++i) {
        const auto& list = waypoints_[i];
        lengths_[i].clear();
        // A list of n nodes yields n - 1 lengths; an empty or one-node list yields none.
        for (size_t k = 1; k < list.size(); ++k)
            lengths_[i].push_back(engine::Vector3::Distance(list[k - 1], list[k]));
    }
}

const std::vector<float>& Paths::SegmentLengths(int index) const {
    return index >= 0 && index < MAX_PATHS ? lengths_[index] : NO_LENGTHS;
}

const std::vector<engine::Vector3>& Paths::GetRawWaypoints(int index) const {
    engine::Log::Info(fmt::format("[pro] paths: {}, index: {}", numberOfPaths_, index));
    if (index < 0 || index >= MAX_PATHS) return NO_WAYPOINTS;
    return raw_[index];
}

float Paths::GetPathLength(int index) const {
    // Measured on the raw nodes, so the sink segment is not part of the length.
    const auto& nodes = index >= 0 && index < MAX_PATHS ? raw_[index] : NO_WAYPOINTS;
    float length = 0;
    for (size_t i = 1; i < nodes.size(); ++i)
        length += engine::Vector3::Distance(nodes[i - 1], nodes[i]);
    return length;
}

const std::vector<engine::Vector3>& Paths::Waypoints(int index) const {
    return index >= 0 && index < MAX_PATHS ? waypoints_[index] : NO_WAYPOINTS;
}
