// One frame of the ball chain: two paths, each a long chain of balls rolling on
// a spiral, every ball placed behind its leader by the path walk; the same with a
// shot in flight and a gap closing; and the physics step alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "chain/Bound.h"
#include "chain/GameState.h"
#include "chain/MonoUtils.h"
#include "chain/Paths.h"
#include "chain/SphereController.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "data/Attacks.h"
#include "level/MainController.h"
#include "scenes/ChainTemplates.h"
#include "bench/BenchLevel.h"

namespace {

using engine::Vector3;
using bench::FRAME;

// A spiral of nodes about 0.3 apart, long enough for the chain.
std::vector<Vector3> Spiral(float length, float offset) {
    std::vector<Vector3> nodes;
    float along = 0, angle = 0;
    while (along < length) {
        float r = 2 + 0.02f * angle * 10;
        nodes.push_back({offset + r * std::cos(angle), r * std::sin(angle), 0});
        angle += 0.3f / r;
        along += 0.3f;
    }
    return nodes;
}

struct ChainScene {
    std::vector<SphereController*> chains;
    std::vector<Sphere*> heads;

    explicit ChainScene(int balls) {
        const float length = static_cast<float>(balls) * Sphere::SPACING + 40;
        MainController* main = bench::SetUpTwoPathLevel({Spiral(length, -30), Spiral(length, 30)}, 1);
        // Wide enough for both spirals at 2 x 400 (x up to about 44 on the portrait screen), so
        // the balls are in view, as in play.
        engine::Camera::main()->orthographicSize = 80;
        for (auto& c : main->spheresControllers) {
            SphereController* chain = c.get();
            chains.push_back(chain);
            Sphere* head = bench::FillChain(chain, balls, 1);
            heads.push_back(head);
            head->OnHeadChanged();
        }
        engine::World::Get().Step(FRAME);  // the balls start
    }

    // The chains roll forward and back so that a long run never reaches the hole.
    void TurnAtTheEnds() {
        for (Sphere* head : heads) {
            int last = static_cast<int>(head->Waypoints().size()) - 1;
            if (head->Direction() == 1 && head->pathIndex > last - 20) head->SetDirection(-1);
            if (head->Direction() == -1 && head->pathIndex < last - 60) head->SetDirection(1);
            head->OnHeadChanged();
        }
    }
};

void BM_ChainFrame(benchmark::State& state) {
    ChainScene scene(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        for (SphereController* chain : scene.chains)
            chain->Update();
        if (++frame % 64 == 0) scene.TurnAtTheEnds();
    }
    state.counters["balls"] = static_cast<double>(2 * state.range(0));
}
BENCHMARK(BM_ChainFrame)->Arg(150)->Arg(400)->Unit(benchmark::kMicrosecond);

// The same with everything else the engine does in a frame (the balls' own frames included).
void BM_ChainWorldFrame(benchmark::State& state) {
    ChainScene scene(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        engine::World::Get().Step(FRAME);
        if (++frame % 64 == 0) scene.TurnAtTheEnds();
    }
    state.counters["balls"] = static_cast<double>(2 * state.range(0));
}
BENCHMARK(BM_ChainWorldFrame)->Arg(150)->Arg(400)->Unit(benchmark::kMicrosecond);

// A gameplay frame as the player sees it: both chains rolling, a shot in flight (fired again
// whenever it leaves the play area) and, every two seconds, a gap opened in the first chain
// whose sides match, so that its front part waits and runs back to close it.
void BM_GameplayFrameWithShotAndGap(benchmark::State& state) {
    const int balls = static_cast<int>(state.range(0));
    ChainScene scene(balls);
    engine::GameObject* bound = engine::GameObject::Create("Bound");
    bound->AddComponent<engine::BoxCollider>()->SetSize({160, 160, 20});
    bound->AddComponent<Bound>();
    engine::Ref<Sphere> shot;
    int frame = 0;
    for (auto _ : state) {
        if (!shot) {
            Sphere* ball = SphereController::Spawn(Sphere::Type::Sphere1, false, 0, false);
            ball->transform()->SetPosition({0, -70, 0});
            ball->flyingDirection = {0, 1, 0};
            ball->Fly();
            shot = ball;
        }
        SphereController* chain = scene.chains[0];
        // A long run empties the first chain: a gap is opened only while it has balls to spare.
        if (frame % 120 == 0 && chain->Count() >= 10) {
            // Five balls out of the middle: the sides are of one colour (the colours repeat by five).
            const int at = chain->Count() / 2;
            std::vector<Sphere*> gap(chain->spheres.begin() + at, chain->spheres.begin() + at + 5);
            for (Sphere* s : gap)
                s->MyDestroy(true, false, false, 0);
            chain->ArrangeSpheres(true);
        }
        engine::World::Get().Step(FRAME);
        if (++frame % 64 == 0) scene.TurnAtTheEnds();
    }
    state.counters["balls"] = static_cast<double>(2 * balls);
}
BENCHMARK(BM_GameplayFrameWithShotAndGap)->Arg(150)->Arg(400)->Unit(benchmark::kMicrosecond);

// The physics step alone: a thousand ball colliders packed at the chain's spacing (their
// neighbours just apart, as on a path), and the play-area box around them all.
void BM_PhysicsStep(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    engine::World::Reset();
    const int n = static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Ball");
        go->transform()->SetPosition({static_cast<float>(i % side) * Sphere::SPACING,
                                      static_cast<float>(i / side) * Sphere::SPACING, 0});
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.22f);
    }
    engine::GameObject::Create("Bound")->AddComponent<engine::BoxCollider>()->SetSize({100, 100, 20});
    engine::Physics::Simulate();
    for (auto _ : state)
        engine::Physics::Simulate();
    state.counters["contacts"] = static_cast<double>(engine::Physics::ContactCount());
}
BENCHMARK(BM_PhysicsStep)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Not a timing: a digest of every ball's place, turn, segment and speed over 3,000 frames of
// the whole engine frame, so that a change meant only to make the pass faster shows, in the
// "state_hash" counter, that it changed no result.
void BM_ChainStateHash(benchmark::State& state) {
    uint32_t hash = 2166136261u;
    auto mix = [&](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * 16777619u;
    };
    for (auto _ : state) {
        hash = 2166136261u;
        ChainScene scene(150);
        for (int frame = 1; frame <= 3000; ++frame) {
            engine::World::Get().Step(FRAME);
            if (frame % 64 == 0) scene.TurnAtTheEnds();
            for (SphereController* chain : scene.chains) {
                for (Sphere* ball : chain->spheres) {
                    const Vector3 p = ball->Position();
                    const engine::Quaternion r = ball->transform()->localRotation();
                    mix(&p, sizeof p);
                    mix(&r, sizeof r);
                    mix(&ball->pathIndex, sizeof ball->pathIndex);
                    mix(&ball->speed, sizeof ball->speed);
                }
            }
        }
    }
    state.counters["state_hash"] = static_cast<double>(hash);
}
BENCHMARK(BM_ChainStateHash)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
