#include "scenes/Scenes.h"

#include "engine/World.h"
#include "scenes/AudioObjects.h"
#include "scenes/CloudServices.h"
#include "scenes/MainScene.h"

namespace scenes {

void RegisterAll() {
    auto& world = engine::World::Get();
    // The start-up scene; the rest of its managers arrive with the core services.
    world.RegisterScene(START_SCENE, 0, [] {
        EnsureAudioObjects();
        AddCloudServices();
    });
    RegisterMainScene();
}

}  // namespace scenes
