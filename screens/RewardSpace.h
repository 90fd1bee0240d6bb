#pragma once
// The rewards' lengths and points are in world units, as the camera sees the
// play plane. An element on a screen canvas measures in pixels, so there they
// go through the main camera.
#include "engine/Component.h"
#include "engine/Math.h"

class RewardSpace {
public:
    static float WorldLength(const engine::Component* on, float units);
    static engine::Vector3 WorldPoint(const engine::Component* on, engine::Vector3 world);
};
