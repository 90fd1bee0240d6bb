// Level play as a whole: one gameplay frame of the engine with a shot in flight
// over two chains of 150 balls, and an automatic level run as its own process
// (simulated seconds per wall second; bench/level_memory.sh measures its memory).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "chain/MonoUtils.h"
#include "chain/Paths.h"
#include "chain/SphereController.h"
#include "data/Attacks.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "level/MainController.h"
#include "scenes/ChainTemplates.h"
#include "bench/BenchLevel.h"

namespace {

using engine::Vector3;
using bench::FRAME;

// Two long zigzags side by side, the shot's lane between them.
std::vector<Vector3> Zigzag(float length, float x0) {
    std::vector<Vector3> nodes;
    for (float along = 0; along < length; along += 0.2f) {
        const float row = std::floor(along / 8.0f);
        const float t = along - row * 8.0f;
        const float x = static_cast<int>(row) % 2 == 0 ? t : 8.0f - t;
        nodes.push_back({x0 + x, 30.0f - row * 1.2f, 0});
    }
    return nodes;
}

struct ShotScene {
    engine::Ref<Sphere> shot;

    ShotScene(int balls) {
        const float length = static_cast<float>(balls) * Sphere::SPACING + 30;
        MainController* main = bench::SetUpTwoPathLevel({Zigzag(length, -10), Zigzag(length, 2)}, 0.5f);
        for (auto& c : main->spheresControllers)
            bench::FillChain(c.get(), balls, 0.5f);
        engine::World::Get().Step(FRAME);
    }

    // A new shot up the lane between the chains whenever the last one is gone.
    void KeepAShotInFlight() {
        Sphere* s = shot.get();
        if (s && s->status == Sphere::Status::Flying) return;
        Sphere* ball = SphereController::Spawn(Sphere::Type::Sphere2, false, 0, false);
        if (!ball) return;
        ball->transform()->SetPosition({-1, -35, 0});
        ball->flyingDirection = {0, 1, 0};
        ball->Fly();
        shot = ball;
    }
};

void BM_GameplayFrameWithShot(benchmark::State& state) {
    ShotScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.KeepAShotInFlight();
        engine::World::Get().Step(FRAME);
    }
    state.counters["balls"] = static_cast<double>(2 * state.range(0));
}
BENCHMARK(BM_GameplayFrameWithShot)->Arg(150)->Unit(benchmark::kMicrosecond);

// The program plays level 10 headless with the automatic player, start-up and
// exit included: game seconds simulated per second of wall time.
void BM_AutoPlayLevelProcess(benchmark::State& state) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(
            popen((std::string(ORBCHAIN_BINARY) + " --autoplay --level 10 --seed 3").c_str(), "r"), pclose);
        std::string out;
        char buf[4096];
        while (pipe && fgets(buf, sizeof buf, pipe.get()))
            out = buf;  // the level's JSON line is the last
        pipe.reset();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        auto j = nlohmann::json::parse(out, nullptr, false);
        if (j.is_object() && j.contains("game_seconds")) simulated += j["game_seconds"].get<double>();
    }
    state.counters["sim_seconds_per_wall_second"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(BM_AutoPlayLevelProcess)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
