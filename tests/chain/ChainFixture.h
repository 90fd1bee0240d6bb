#pragma once
// A headless gameplay scene on small fixture paths: the chain's templates and
// registry, a level controller, and helpers that put balls on a path at exact
// places without going through the waves.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "engine/Math.h"
#include "data/Attacks.h"
#include "tests/support/TestWorld.h"

class MainController;

namespace fixture {
using engine::Vector3;
// (0,0) to (20,0), a node every 0.5.
std::vector<Vector3> Straight();
// (0,0), (5,0), (5,5).
std::vector<Vector3> LShape();
// Up 4, across 1, down 4: the return leg passes 1 from the start.
std::vector<Vector3> Hairpin();
// (0,0), (1,0), (2,0).
std::vector<Vector3> Short3();
// The chain's kinds, front to back.
std::vector<Sphere::Type> Kinds(const SphereController& chain);
}  // namespace fixture

class ChainTest : public TestWorld {
protected:
    void SetUp() override;
    // The scene's objects (after a world reset inside a test).
    void SetUpScene();
    void TearDown() override;

    // A level on these paths, with these waves on the first path; no chain starts until Start runs.
    static std::shared_ptr<Attacks> Level(std::vector<std::vector<engine::Vector3>> paths,
                                          std::vector<Attack> waves = {});
    // Sets the level up and returns its chains (they start on the next frame).
    std::vector<SphereController*> Play(std::shared_ptr<const Attacks> level);
    // A chain on one path whose waves are empty: balls come only from Place.
    SphereController* QuietChain(std::vector<engine::Vector3> path, bool withSink = true);
    // Puts balls of these kinds on the chain as one segment, its head `headDistance`
    // along the path from the start and each next one 0.47 behind.
    std::vector<Sphere*> Place(SphereController* chain, const std::vector<Sphere::Type>& kinds,
                               float headDistance, float speed);
    // A ball placed on its own at a position on the path.
    Sphere* PlaceAt(SphereController* chain, Sphere::Type kind, engine::Vector3 at, int pathIndex);

    // Each generated level 1..levels that loads, once per seed 1..seeds, each in a fresh
    // world and scene seeded from `seedPrime`, handed to `play`. Stops at the first fatal
    // failure; returns how many were played.
    int ForEachGeneratedLevel(
        int levels, uint64_t seeds, uint64_t seedPrime,
        const std::function<void(int levelNumber, uint64_t seed, std::shared_ptr<const Attacks> level)>& play);

    // "" when every chain invariant holds, else what is wrong.
    static std::string CheckInvariants(const std::vector<SphereController*>& chains);

    MainController* main = nullptr;
};
