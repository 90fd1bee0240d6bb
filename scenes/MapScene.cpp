#include "scenes/MapScene.h"

#include "core/Music.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "scenes/AudioObjects.h"
#include "scenes/DialogTemplates.h"
#include "scenes/MenuFile.h"
#include "scenes/MenuHandlers.h"
#include "scenes/SharedObjects.h"
#include "scenes/UiParts.h"
#include "screens/MapController.h"
#include "screens/MenuManager.h"

namespace scenes {
using engine::Color;
using engine::GameObject;

void RegisterMapScene() {
    RegisterDialogTemplates();
    RegisterMenuHandlers();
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
    AddDialogController();
    MenuManager* menus = BuildMenus(LoadMenuFile(MAP_SCENE));

    auto* controller = GameObject::Create("MapController")->AddComponent<MapController>();
    controller->donotDestroyOnLoad = engine::Prefab{SHARED_OBJECT_TEMPLATE, {}};
    controller->sceneName = MAP_SCENE;
    controller->music = Music::Type::Home;
    controller->musicVolume = 0.65f;
    if (engine::Transform* label = menus->menusHolder->Find("MapMenu/Panel/LevelLabel"))
        controller->levelLabel = label->gameObject()->GetComponent<engine::Text>();
}

}  // namespace scenes
