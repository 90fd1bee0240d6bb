/*
 * Registers the loading scene under its name and build index and, when the world loads it, builds
 * a camera and a canvas whose LoadingScene component is given the bar to fill.
 */
#include "scenes/LoadingScreen.h"

#include "core/LoadingScene.h"
#include "core/SceneController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "scenes/UiParts.h"

namespace scenes {
using engine::Color;

void RegisterLoadingScene() {
    // Passes the builder as a function, so no object exists until the scene is loaded.
    engine::World::Get().RegisterScene(SceneController::LOADING_SCENE, LOADING_SCENE_BUILD_INDEX, BuildLoadingScene);
}

void BuildLoadingScene() {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->backgroundColor = Color{0.06f, 0.09f, 0.2f, 1};
    // Above the transition canvas, which stays while this scene shows.
    engine::GameObject* canvas = ScreenCanvas("LoadingCanvas", 200);
    Label(canvas->transform(), "LoadingLabel", "Loading", 40, {400, 70}, {0, -420});
    Panel(canvas->transform(), "BarBack", {520, 36}, {0, -480}, Color{0.2f, 0.25f, 0.4f, 1});
    // At 512 by 28 inside the 520 by 36 back, the bar leaves a rim of 4 all round.
    engine::Image* bar = Panel(canvas->transform(), "Bar", {512, 28}, {0, -480}, Color{1.0f, 0.76f, 0.2f, 1});
    // Only a filled image obeys the fill amount; it starts at 0 so the bar appears empty.
    bar->type = engine::Image::Type::Filled;
    bar->SetFillAmount(0);
    auto* loading = canvas->AddComponent<LoadingScene>();
    loading->loadingBar = bar;
}

}  // namespace scenes
