#pragma once
// Tuning of the power balls that the chain and the level read.
class PowerOnBallsSO {
public:
    // Speed factor of the slow power (smaller is slower).
    static inline float SLOW_FACTOR = 0.3f;
    // Seconds between power balls, and before the first.
    static inline float SPAWN_INTERVAL = 20;
    static inline float INITIAL_DELAY = 12;
    // The interval in force: reset at each level's start, then moved by the difficulty step.
    static inline float spawnIntervalDynamic = 20;
};
