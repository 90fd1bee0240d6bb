#pragma once
// What the goal tracker and the boss's trigger need of a boss.
namespace engine {
class GameObject;
}
class MissionsHandler;

class IBoss {
public:
    virtual ~IBoss() = default;
    virtual void AssignData(MissionsHandler* missionsHandler, int initialHealth, int healthDynamic,
                            float actionInterval, float blinkTime) = 0;
    virtual void OnTriggerDetected(engine::GameObject* other) = 0;
    virtual void BossAppear() = 0;
    virtual void BossDestroy() = 0;
    virtual void BossAction() = 0;
};
