#pragma once
// An egg: hits leave it alone; cut off at the front of its chain it rolls into
// the hole by itself and hatches a baby dragon there.
#include "chain/EggDragonHelper.h"
#include "chain/Sphere.h"
#include "engine/Templates.h"

class Sphere_Egg : public Sphere {
public:
    static constexpr float ROLLING_SPEED = 11;
    engine::Prefab spawnDragonPrefab;
    engine::Ref<EggDragonHelper> eggDragonHelper;

    void OnEnable() override { IsVisibleOnLevel = false; }
    void Update() override;
    void HatchDragon() override;
};
