#include "level/PowerOnBallsRandomSpawnerSO.h"

#include <algorithm>

#include "engine/DataAssetReader.h"
#include "engine/Resources.h"
#include "level/PowerOnBallsSO.h"

PowerOnBallsRandomSpawnerSO* PowerOnBallsRandomSpawnerSO::Get() {
    return engine::Resources::Load<PowerOnBallsRandomSpawnerSO>("PowerBalls/PowerOnBallsRandomSpawner");
}

void PowerOnBallsRandomSpawnerSO::Read(engine::DataAssetReader& r) {
    r.Field("powerOnBallsList", powerOnBallsList);
    // A path that names no asset reads as nothing; the schedule only draws real kinds.
    std::erase(powerOnBallsList, nullptr);
}
