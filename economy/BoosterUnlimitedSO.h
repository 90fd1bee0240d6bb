#pragma once
// A booster's timed unlimited mode as a reward ("PreciseShot_U" and the like); the
// amount granted is minutes.
#include "screens/Rewardable.h"

class PowerUpData;

class BoosterUnlimitedSO : public Rewardable {
public:
    int boosterID = 0;

    void Read(engine::DataAssetReader& reader) override;
};
