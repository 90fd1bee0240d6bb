/*
 * Draws repeatable numbers from xoshiro256** streams. Random's draws all come from gStream, so
 * each one shifts those after it, while a separate RandomStream leaves that sequence alone.
 */
#include "engine/Random.h"

namespace engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t gSeed = 12345;
RandomStream gStream(12345);
}  // namespace

// SplitMix advances seed on each call, so the four words come from different steps and even seed 0
// avoids the all-zero state, from which Next would return 0 forever.
RandomStream::RandomStream(uint64_t seed) {
    for (auto& s : s_) s = SplitMix(seed);
}

uint64_t RandomStream::Next() {  // xoshiro256**
    uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

float RandomStream::Value() {
    // 24 bits over 2^24 - 1 steps so that both 0 and 1 can come out.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

int RandomStream::Range(int min, int max) {
    // No draw is taken here, so an empty range leaves the sequence where it was.
    if (max <= min) return min;
    // Widened first, since INT_MAX - INT_MIN overflows an int. For 5 and 8 the span is 3 and the
    // results are 5, 6 or 7.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float RandomStream::Range(float min, float max) { return min + (max - min) * Value(); }

void Random::InitState(uint64_t seed) {
    gSeed = seed;
    gStream = RandomStream(seed);
}
uint64_t Random::Seed() { return gSeed; }
float Random::value() { return gStream.Value(); }
int Random::Range(int min, int max) { return gStream.Range(min, max); }
float Random::Range(float min, float max) { return gStream.Range(min, max); }
uint64_t Random::NextBits() { return gStream.Next(); }

}  // namespace engine
