#pragma once
// The protector pre-play booster: a short while after the level starts it puts
// one protector on every path a little before the hole (ProtectorInteractionHelper).
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "level/BoosterHelperBase.h"

class ProtectorInteractionHelper;

class BoosterHelper_Protector : public BoosterHelperBase {
public:
    engine::Prefab protectorPrefab;
    float delayToInstantiate = 2.5f;
    float targetDistanceFromHole = 2.106f;
    // The protectors placed this level, in path order.
    std::vector<engine::Ref<ProtectorInteractionHelper>> protectors;

    // The waypoint nearest `targetDistance` along the path back from the hole (the last
    // waypoint), walking back until the difference has grown twice.
    static engine::Vector3 PlacementPoint(const std::vector<engine::Vector3>& waypoints, float targetDistance);

    void Init(bool isActive) override;
    void InstantiateProtectors();
};
