#pragma once
// Draws the level's paths: each as a track of two lines (an edge and a lighter
// bed) through its authored nodes, with a marker at its start and its hole at the
// end. It follows the paths object, so a new level redraws them.
#include <array>
#include <vector>

#include "chain/Paths.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

class PathView : public engine::Behaviour {
public:
    static constexpr float TRACK_WIDTH = 0.62f;
    static constexpr float EDGE_WIDTH = 0.74f;

    void LateUpdate() override;

private:
    void Rebuild(int index, const std::vector<engine::Vector3>& nodes);
    std::array<engine::Ref<engine::GameObject>, Paths::MAX_PATHS> drawn_;
    std::array<std::vector<engine::Vector3>, Paths::MAX_PATHS> shown_;
};
