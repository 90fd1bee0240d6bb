/*
 * Registers the map scene with the world and, when its builder runs, creates the scene's objects
 * in code. The menus come from the scene's menu file, and the manager that BuildMenus returns
 * links the later steps: its menus holder is searched for the panel that gets the level button,
 * and its popups holder goes to the map-entry chain. The chain is built last and filled from an
 * asset that names its steps as scene objects, so those objects have to exist by then.
 */
#include "scenes/MapScene.h"

#include <fmt/format.h>

#include "core/Music.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "scenes/AudioObjects.h"
#include "scenes/DialogTemplates.h"
#include "scenes/HeaderBar.h"
#include "scenes/LevelStartObjects.h"
#include "scenes/MenuFile.h"
#include "scenes/MenuHandlers.h"
#include "scenes/RewardTemplates.h"
#include "scenes/SharedObjects.h"
#include "scenes/UiParts.h"
#include "core/Android13NotificationPopup.h"
#include "core/IOSNativePopupsChecker.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "scenes/TutorialObjects.h"
#include "screens/MapController.h"
#include "screens/MenuManager.h"
#include "screens/MenuPrioritiesOrder.h"
#include "screens/MenuPrioritiesOrderSO.h"

namespace scenes {
using engine::Color;
using engine::GameObject;

// Templates and handlers are registered here, ahead of any build, because reading the menu file
// rejects names that are not registered yet.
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
    // The path follows the names BuildMenus gives: the menu object takes its name from the file,
    // and a generated panel is called "Panel". If the menu is renamed or its content differs,
    // nothing is found and the map gets no level button.
    if (engine::Transform* panel = menus->menusHolder->Find("MapMenu/Panel")) BuildLevelButton(panel);
    BuildHeader(true);
    BuildRewardsDispatcher(MAP_SCENE);
    BuildMapEntryChain(menus->popupsHolder.get());
}

void BuildMapEntryChain(engine::Transform* popupsHolder) {
    AddTutorial(false, "Tutorial/Steps_Map");
    auto* android = GameObject::Create("Android13NotificationPopup")->AddComponent<Android13NotificationPopup>();
    android->popupsHolder = popupsHolder;
    GameObject::Create("IOSNativePopupsChecker")->AddComponent<IOSNativePopupsChecker>();

    const auto* data = engine::Resources::Load<MenuPrioritiesOrderSO>(MenuPrioritiesOrderSO::ASSET_PATH);
    auto* order = GameObject::Create("MenuPrioritiesOrder")->AddComponent<MenuPrioritiesOrder>();
    // The steps are looked up by object name, so this runs after the tutorial and permission
    // objects are created. A name without an object is logged and still takes its place in the
    // list, which keeps the order of the asset.
    for (const std::string& name : data->rewardableEventObjects) {
        GameObject* step = GameObject::Find(name);
        if (!step) engine::Log::Error(fmt::format("[ord] {}: the map has no object {}", data->assetPath(), name));
        order->rewardableEventObjects.emplace_back(step);
    }
    // Turns the asset's entries into the component's own type, casting the stored number to the
    // enum; the last two members start empty.
    auto entries = [](const std::vector<MenuPrioritiesOrderSO::Entry>& from) {
        std::vector<MenuPrioritiesOrder::MenuWithPriority> list;
        for (const auto& e : from)
            list.push_back({e.name, static_cast<MenuPrioritiesOrder::MenusForOrder>(e.menusForOrder), {}, {}});
        return list;
    };
    order->menusWithPriorityInitial = entries(data->menusWithPriorityInitial);
    order->menusWithPrioritySubsequent = entries(data->menusWithPrioritySubsequent);
    order->limitForSceneOpened = data->limitForSceneOpened;
    order->delayBeforeFirstCheckRewarding = data->delayBeforeFirstCheckRewarding;
}

}  // namespace scenes
