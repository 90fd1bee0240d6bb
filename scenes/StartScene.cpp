/*
 * Builds the first scene the game shows and wires its start-up controller. BuildStartScene creates
 * the camera and event system, then the managers, then the interface, and last the controller,
 * which needs pointers to the texts and the popup made before it. From there the controller drives
 * the scene; the only input wired here is the retry button, which calls back into it.
 */
#include "scenes/StartScene.h"

#include "core/FirstSceneController.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/AssetBundleManager.h"
#include "progression/Areas.h"
#include "scenes/Scenes.h"
#include "scenes/AudioObjects.h"
#include "scenes/CloudServices.h"
#include "scenes/SharedObjects.h"
#include "scenes/UiParts.h"
#include "screens/TutorialPhaseListSO.h"
#include "scenes/TutorialObjects.h"

namespace scenes {
using engine::Color;
using engine::GameObject;

namespace {
constexpr Color BACKGROUND{0.06f, 0.09f, 0.2f, 1};
constexpr Color ACCENT{1.0f, 0.76f, 0.2f, 1};
}  // namespace

void RegisterStartScene() {
    engine::World::Get().RegisterScene(START_SCENE, 0, BuildStartScene);
}

// Runs again when the scene is reloaded, so whatever outlives a scene must not be made twice.
void BuildStartScene() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->orthographicSize = 6;
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    // Does nothing when the shared object is already there, as after a retry.
    EnsureSharedObject();
    EnsureAudioObjects();
    AddCloudServices();
    GameObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();

    GameObject* canvas = ScreenCanvas("StartCanvas", 0);
    FullPanel(canvas->transform(), "Background", BACKGROUND);
    Label(canvas->transform(), "Title", "orbchain", 96, {640, 160}, {0, 220}, ACCENT);
    Label(canvas->transform(), "Subtitle", "roll the chains, shoot the balls", 32, {640, 60}, {0, 120},
          Color{0.75f, 0.8f, 0.95f, 1});
    // The two texts without fixed content are kept in variables because the controller rewrites
    // them while it runs.
    engine::Text* loading = Label(canvas->transform(), "LoadingText", "0%", 48, {300, 80}, {0, -300});
    engine::Text* testMessage =
        Label(canvas->transform(), "TestMessage", "", 26, {640, 50}, {0, -560}, Color{0.6f, 0.9f, 0.6f, 1});

    engine::Image* popup = Panel(canvas->transform(), "NoInternetPopUp", {600, 420}, {0, 0}, Color{0.95f, 0.95f, 0.97f, 1});
    Label(popup->transform(), "Title", "No internet connection", 40, {540, 70}, {0, 130}, Color{0.15f, 0.15f, 0.2f, 1});
    Label(popup->transform(), "Body", "The area you are building could not be downloaded.", 28, {540, 100}, {0, 30},
          Color{0.3f, 0.3f, 0.35f, 1});
    engine::Button* retry =
        LabelledButton(popup->transform(), "ButtonRetry", "Retry", {240, 90}, {0, -120}, Color{0.2f, 0.55f, 0.9f, 1});
    // The title, body and retry button are children of the popup, so this one call hides them all
    // and showing the popup brings them all back.
    popup->gameObject()->SetActive(false);

    GameObject* controllerObject = GameObject::Create(FirstSceneController::OBJECT_NAME);
    auto* controller = controllerObject->AddComponent<FirstSceneController>();
    // The fields are filled after AddComponent has returned, so the controller cannot rely on them
    // while it is being constructed.
    controller->areas = engine::Resources::Load<Areas>(Areas::ASSET_PATH);
    controller->loadingText = loading;
    controller->testMessageText = testMessage;
    controller->noInternetPopUp = popup->gameObject();
    controller->tutorialPhaseListSO = engine::Resources::Load<TutorialPhaseListSO>(TutorialPhaseListSO::ASSET_PATH);
    controller->phaseToCheck = FIRST_TUTORIAL_PHASE;
    // The listener holds a Ref and tests it instead of keeping the raw pointer, so a tap that
    // arrives once the controller is gone does nothing.
    engine::Ref<FirstSceneController> self(controller);
    retry->onClick.AddListener([self] {
        if (self) self->ReloadSplashScene();
    });
}

}  // namespace scenes
