#include "scenes/Scenes.h"

#include "engine/World.h"
#include "scenes/AudioObjects.h"
#include "scenes/MainScene.h"

namespace scenes {

void RegisterAll() {
    auto& world = engine::World::Get();
    // The start-up scene; its managers arrive with the core services.
    world.RegisterScene(START_SCENE, 0, [] { EnsureAudioObjects(); });
    RegisterMainScene();
}

}  // namespace scenes
