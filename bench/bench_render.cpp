// Drawing one frame of the gameplay scene offscreen: level 14's two paths with
// 150 balls on each (their shadows, the track, the holes and the cannon), through
// the software renderer the screenshots use.
#include <benchmark/benchmark.h>

#include <vector>

#include "chain/Paths.h"
#include "chain/SphereController.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/render/SdlRenderer.h"
#include "level/LevelController.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"

namespace {

using engine::Vector3;

// The number of paths the scene must supply; the check before the timed loop compares the placed
// balls with it.
constexpr int PATHS = 2;

// The point `distance` along a polyline, wrapping past its end.
Vector3 Along(const std::vector<Vector3>& nodes, float distance) {
    // The first pass adds up the segment lengths, the second takes them off the wrapped distance
    // until the rest fits in one segment. With segments 3 and 4 long, a distance of 9 wraps to 2
    // and lands two thirds along the first. `nodes` must hold at least one point.
    float total = 0;
    for (size_t i = 1; i < nodes.size(); ++i)
        total += Vector3::Distance(nodes[i - 1], nodes[i]);
    // A single node, or nodes that all coincide, leave no length to wrap by.
    if (total <= 0) return nodes.front();
    distance = engine::Mathf::Repeat(distance, total);
    for (size_t i = 1; i < nodes.size(); ++i) {
        float seg = Vector3::Distance(nodes[i - 1], nodes[i]);
        if (distance <= seg) return Vector3::Lerp(nodes[i - 1], nodes[i], seg > 0 ? distance / seg : 0);
        distance -= seg;
    }
    // Reached only when rounding leaves a small remainder past the last segment.
    return nodes.back();
}

void BM_DrawGameplayFrame(benchmark::State& state) {
    const int perPath = static_cast<int>(state.range(0));
    engine::Log::SetEnabled(false);
    engine::World::Reset();
    engine::Random::InitState(1);
    auto renderer = engine::render::SdlRenderer::CreateOffscreen();
    auto& world = engine::World::Get();
    scenes::RegisterAll();
    LevelController::SetUnlockLevel(14);
    LevelController::SetCurrentLevel(14);
    world.LoadSceneNow(scenes::MAIN_SCENE);
    world.Step(1.0 / 60);
    Paths* paths = Paths::instance.get();
    int placed = 0;
    // Without a Paths instance nothing is placed, and the check below reports it.
    for (int p = 0; paths && p < paths->GetNumberOfPaths(); ++p) {
        const auto& nodes = paths->Waypoints(p);
        for (int i = 0; i < perPath && !nodes.empty(); ++i) {
            auto kind = static_cast<Sphere::Type>(i % 6);
            if (Sphere* ball = SphereController::Spawn(kind, false, 0, false)) {
                ball->transform()->SetPosition(Along(nodes, static_cast<float>(i) * Sphere::SPACING));
                ++placed;
            }
        }
    }
    world.Step(1.0 / 60);  // the balls wake: shadows and looks
    const auto live = engine::FindObjectsOfType<Sphere>().size();
    // At 150 balls per path, exactly 300 must have been placed. The live count may be higher, as
    // it takes in every ball in the scene.
    if (!renderer || placed != perPath * PATHS || live < static_cast<size_t>(placed)) {
        state.SkipWithError("the scene does not hold the balls the measure is for");
        engine::World::Reset();
        return;
    }
    // The world is not stepped in here, so only drawing is timed.
    for (auto _ : state)
        renderer->DrawFrame();
    state.counters["balls"] = static_cast<double>(live);
    engine::World::Reset();
}
BENCHMARK(BM_DrawGameplayFrame)->Arg(150)->Unit(benchmark::kMillisecond);

}  // namespace
