#pragma once
// The flying life: the generic flight a little slower, showing the infinity mark
// when it sets off while infinite lives run.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "screens/GenericRewardHelper.h"

class LifeSO;

class LifeRewardHelper : public GenericRewardHelper {
public:
    static constexpr float LIFE_MOVING_DURATION = 0.7f;
    static inline engine::Vector3 spawnPosition{};

    LifeSO* lifeSO = nullptr;
    engine::Ref<engine::GameObject> infiniteIcon;

    engine::Routine MovingCoroutine(engine::Ref<engine::Transform> obj, engine::Vector3 targetPos,
                                    float initialDelay) override;
    using GenericRewardHelper::MovingCoroutine;
};
