#pragma once
// Turning in the play plane, and shuffling.
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Transform.h"

class PluginExtension {
public:
    // Turns `transform` about z only, so that its up side faces `target`, then by `angle` degrees.
    static void LookAt2D(engine::Transform* transform, engine::Vector3 target, float angle);
    static void LookAt2D(engine::Transform* transform, const engine::Transform* target, float angle);

    // Shuffles in place with a generator of its own, seeded from the game's one so
    // that a seeded run repeats.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        engine::RandomStream rng(engine::Random::NextBits());
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = rng.Range(0, n);
            --n;
            std::swap(list[k], list[n]);
        }
    }
};
