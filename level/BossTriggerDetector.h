#pragma once
// On the boss's trigger collider: hands every ball that touches it to the boss.
#include "engine/Behaviour.h"
#include "engine/Object.h"

class BossController_Base;

class BossTriggerDetector : public engine::Behaviour {
public:
    engine::Ref<BossController_Base> boss;

    void OnTriggerEnter(engine::Collider* other) override;
};
