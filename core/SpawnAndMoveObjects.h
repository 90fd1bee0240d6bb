#pragma once
// Flying copies: `quality` copies of a template, one every `gapTime` seconds,
// each moved along the waypoints and removed by its "OnMoveComplete" at the end
// (the flying icon of a picked-up booster).
#include <vector>

#include "core/TweenArgs.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Templates.h"
#include "engine/Transform.h"

class SpawnAndMoveObjects : public engine::Behaviour {
public:
    engine::Prefab objectTemplate;
    int quality = 1;
    float gapTime = 0.1f;
    TweenArgs tweenArgs;
    std::vector<engine::Ref<engine::Transform>> path;
    std::vector<engine::Vector3> waypoints;

    void DoTask();
    void SetWaypoints(std::vector<engine::Vector3> points) { waypoints = std::move(points); }

private:
    engine::Routine SpawnCoroutine();
};
