#pragma once
// The scene the chain and level benchmarks share: a camera over the whole board,
// the ball templates, and a level of two authored paths set up directly (no level
// file), stepped once so the first balls are placed.
#include <memory>
#include <vector>

#include "chain/MonoUtils.h"
#include "chain/Paths.h"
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

}  // namespace bench
