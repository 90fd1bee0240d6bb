#pragma once
// Tuning of the power balls that the chain reads.
class PowerOnBallsSO {
public:
    // Speed factor of the slow power (smaller is slower).
    static inline float SLOW_FACTOR = 0.3f;
};
