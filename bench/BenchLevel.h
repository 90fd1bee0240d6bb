#pragma once
// The scene the chain and level benchmarks share: a camera over the whole board,
// the ball templates, and a level of two authored paths set up directly (no level
// file), stepped once so the first balls are placed.
#include <memory>
#include <vector>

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

namespace bench {

constexpr double FRAME = 1.0 / 60.0;

inline MainController* SetUpTwoPathLevel(std::vector<std::vector<engine::Vector3>> paths, float speed) {
    engine::Log::SetEnabled(false);
    engine::World::Reset();
    engine::Random::InitState(1);
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->orthographicSize = 40;
    scenes::RegisterChainTemplates();
    scenes::FillChainRegistry(*engine::GameObject::Create("MonoUtils")->AddComponent<MonoUtils>());
    auto* main = engine::GameObject::Create("MainController")->AddComponent<MainController>();
    main->loadLevelOnStart = false;
    auto level = std::make_shared<Attacks>();
    level->numPaths = 2;
    level->paths = std::move(paths);
    level->speed = speed;
    main->SetUpLevel(level);
    Paths::instance->AddLastNode();
    engine::World::Get().Step(FRAME);
    return main;
}

// Fills a chain with `balls` balls of five colours in turn, spaced along its path from the
// start, each following the one ahead; returns the head, which rolls at `headSpeed`.
inline Sphere* FillChain(SphereController* chain, int balls, float headSpeed) {
    const auto& wp = chain->Waypoints();
    Sphere* head = nullptr;
    Sphere* leader = nullptr;
    for (int i = 0; i < balls; ++i) {
        int at = 0;
        float along = static_cast<float>(balls - i) * Sphere::SPACING + 1;
        auto p = SphereController::GetPosition(wp, wp[0], 0, 1, along, at);
        Sphere* ball = chain->Spawn(true, static_cast<Sphere::Type>(i % 5), false, 0, false);
        ball->transform()->SetPosition(*p);
        ball->pathIndex = at;
        if (leader) {
            ball->SetLeader(leader);
        } else {
            ball->speed = headSpeed;
            head = ball;
        }
        leader = ball;
    }
    return head;
}

}  // namespace bench
