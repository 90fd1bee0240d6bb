#include "scenes/MapScene.h"

#include <fmt/format.h>

#include "core/Music.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "scenes/AudioObjects.h"
#include "scenes/SharedObjects.h"
#include "scenes/UiParts.h"
#include "core/Android13NotificationPopup.h"
#include "core/IOSNativePopupsChecker.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "scenes/TutorialObjects.h"
#include "screens/MapController.h"
#include "screens/MenuPrioritiesOrder.h"
#include "screens/MenuPrioritiesOrderSO.h"
#include "core/RatePopupHelper.h"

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

    GameObject* popups = GameObject::Create("Popups", canvas->transform());
    if (GameObject* rate = engine::Templates::Instantiate("Popups/RatePopup", popups->transform()))
        rate->SetActive(false);
    BuildMapEntryChain(popups->transform());
}

void BuildMapEntryChain(engine::Transform* popupsHolder) {
    AddTutorial(false, "Tutorial/Steps_Map");
    auto* android = GameObject::Create("Android13NotificationPopup")->AddComponent<Android13NotificationPopup>();
    android->popupsHolder = popupsHolder;
    GameObject::Create("IOSNativePopupsChecker")->AddComponent<IOSNativePopupsChecker>();

    const auto* data = engine::Resources::Load<MenuPrioritiesOrderSO>(MenuPrioritiesOrderSO::ASSET_PATH);
    auto* order = GameObject::Create("MenuPrioritiesOrder")->AddComponent<MenuPrioritiesOrder>();
    for (const std::string& name : data->rewardableEventObjects) {
        GameObject* step = GameObject::Find(name);
        if (!step) engine::Log::Error(fmt::format("[ord] {}: the map has no object {}", data->assetPath(), name));
        order->rewardableEventObjects.emplace_back(step);
    }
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
