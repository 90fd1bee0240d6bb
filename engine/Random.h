#pragma once
// The game's one seeded random generator. Deterministic across platforms: it
// uses its own draws rather than the standard distributions.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t Seed();
    // 0 to 1, both ends included.
    static float value();
    // min included, max excluded; returns min when max <= min.
    static int Range(int min, int max);
    // Both ends included.
    static float Range(float min, float max);
    static uint64_t NextBits();
};

// A generator of its own, for code that must not disturb the shared sequence.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed);
    uint64_t Next();
    float Value();
    int Range(int min, int max);
    float Range(float min, float max);

private:
    uint64_t s_[4];
};

}  // namespace engine
