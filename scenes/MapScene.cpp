#include "scenes/MapScene.h"

#include "core/Music.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "scenes/AudioObjects.h"
#include "scenes/RewardTemplates.h"
#include "scenes/SharedObjects.h"
#include "scenes/UiParts.h"
#include "screens/MapController.h"

namespace scenes {
using engine::Color;
using engine::GameObject;

void RegisterMapScene() {
    engine::World::Get().RegisterScene(MAP_SCENE, MAP_SCENE_BUILD_INDEX, BuildMapScene);
}

void BuildMapScene() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->orthographicSize = 6;
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    EnsureAudioObjects();

    GameObject* canvas = ScreenCanvas("MapCanvas", 0);
    FullPanel(canvas->transform(), "Background", Color{0.18f, 0.42f, 0.3f, 1});
    Label(canvas->transform(), "Title", "Map", 90, {600, 140}, {0, 360}, Color{1, 0.95f, 0.8f, 1});
    engine::Text* level = Label(canvas->transform(), "LevelLabel", "", 56, {600, 100}, {0, 80});
    engine::Button* play =
        LabelledButton(canvas->transform(), "ButtonPlay", "Play", {320, 120}, {0, -120}, Color{0.95f, 0.6f, 0.1f, 1});

    auto* controller = GameObject::Create("MapController")->AddComponent<MapController>();
    controller->donotDestroyOnLoad = engine::Prefab{SHARED_OBJECT_TEMPLATE, {}};
    controller->sceneName = MAP_SCENE;
    controller->music = Music::Type::Home;
    controller->musicVolume = 0.65f;
    controller->levelLabel = level;
    engine::Ref<MapController> self(controller);
    play->onClick.AddListener([self] {
        if (self) self->OpenLevel();
    });
    BuildRewardsDispatcher(MAP_SCENE);
}

}  // namespace scenes
