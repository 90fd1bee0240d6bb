#pragma once
// A power ball (pause, rewind, slow, meteor) and the timings all of them share.
// The shared timings are statics; each kind's asset holds its overlay, from
// which unlocked level it appears and the budget points it costs.
#include <string>

#include "engine/DataAsset.h"
#include "engine/Templates.h"
#include "level/PowerOnBallType.h"

class JsonNode;
class RemoteValueReader;

class PowerOnBallsSO : public engine::DataAsset {
public:
    // Seconds before the first power ball, and between them.
    static inline float INITIAL_DELAY = 10;
    static inline float SPAWN_INTERVAL = 20;
    static inline int SPAWN_OFFSET_MIN = 4;
    static inline int SPAWN_OFFSET_MAX = 7;
    static inline float DURATION_BEFORE_BLINK = 7;
    static inline float BLINK_DURATION = 3;
    static inline float PAUSE_DURATION = 4;
    // Speed factor of the slow power (smaller is slower).
    static inline float SLOW_FACTOR = 0.3f;
    static inline float SLOW_DURATION = 6;
    static inline float REWIND_DURATION = 6;
    static constexpr float REWIND_SPEED = 2;
    // The interval in force: reset at each level's start, then moved by the difficulty step.
    static inline float spawnIntervalDynamic = 20;

    std::string powerName;
    PowerOnBallType powerType = PowerOnBallType::PAUSE;
    // Shown over the ball that carries the power.
    engine::Prefab powerOnBallPrefab;
    int minUnlockedLevel = 1;
    // Budget points the kind costs; a negative cost leaves it out.
    int pointsToSpawn = 10;

    // The carrying ball was destroyed: the power acts on the level.
    void ExecuteEffect() const;

    // Reads the shared timings from the power-ball document, in its order; stops
    // at the first value it cannot read (see RemoteValueReader).
    static bool LoadGlobalValuesFromRemoteConfig(RemoteValueReader& reader, const JsonNode& document);

    void Read(engine::DataAssetReader& reader) override;
};
