#pragma once
// The baby dragon an egg hatches: it flies off screen, or to the goal's counter
// when the goals override its target, in real time (it flies on while paused).
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Math.h"

class EggDragonHelper : public engine::Behaviour {
public:
    static constexpr float LEG1_TIME = 0.6f;
    static constexpr float LEG2_TIME = 1;
    engine::Transform* thisTransform = nullptr;
    engine::Vector3 targetPosition;  // all zero: not set
    std::function<void()> onFinishedMoving;
    bool targetOverriden = false;
    float targetScaleMultiplier = 1;

    void Awake() override { thisTransform = transform(); }
    void MoveDragon();
    void OverrideTarget(engine::Vector3 position, std::function<void()> onFinished);

private:
    void SecondLeg();
};
