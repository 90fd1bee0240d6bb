#pragma once
// The power-ball kinds a level may give out, in a fixed order.
#include <vector>

#include "engine/DataAsset.h"

class PowerOnBallsSO;

class PowerOnBallsRandomSpawnerSO : public engine::DataAsset {
public:
    std::vector<PowerOnBallsSO*> powerOnBallsList;

    // The shared list of the game's kinds.
    static PowerOnBallsRandomSpawnerSO* Get();

    void Read(engine::DataAssetReader& reader) override;
};
