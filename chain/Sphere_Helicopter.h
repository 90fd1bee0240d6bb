#pragma once
// A helicopter: its flying part leaves as a seeker and the ball goes at once.
#include "chain/Sphere_WinStreakPower.h"
#include "engine/Templates.h"

class Sphere_HelicopterMovable;

class Sphere_Helicopter : public Sphere_WinStreakPower {
public:
    // The flying part shown on the ball, and the template of the copy that flies.
    engine::Ref<Sphere_HelicopterMovable> movableObject;
    engine::Prefab movablePrefab;

    void Awake() override;
    void Activate() override;
};
