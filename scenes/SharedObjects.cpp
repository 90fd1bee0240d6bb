/*
 * Builds the objects that outlive a single scene and the notification permission popup. The shared
 * root carries the scene controller with its transition panel, the screen fader and the
 * notification manager, so keeping that one root keeps them all. RegisterSharedTemplates has to
 * run before EnsureSharedObject, which instantiates the root from its template when there is none
 * yet. The builders also hand the helpers the pointers they work with, such as the controller's
 * canvas and the fader's image.
 */
#include "scenes/SharedObjects.h"

#include "core/Android13NotificationPopup.h"
#include "core/DonotDestroyOnLoad.h"
#include "core/NotificationAndroid.h"
#include "core/NotificationHelper.h"
#include "core/NotificationManager.h"
#include "core/SceneController.h"
#include "core/ScreenFader.h"
#include "core/TransitionAnimEvents.h"
#include "engine/Animator.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/AnimatedPanelLook.h"
#include "scenes/UiParts.h"

namespace scenes {
using engine::Color;
using engine::GameObject;
using engine::Transform;

namespace {
constexpr int TRANSITION_ORDER = 100;
// Above the transition at 100 and the permission popup at 250, so a fade covers both.
constexpr int FADER_ORDER = 300;
constexpr Color TRANSITION_COLOR{0.09f, 0.13f, 0.28f, 1};

// The panel's animation reports back to the controller through TransitionAnimEvents, so both ends
// are tied here: the events get the controller, and the controller gets the canvas.
void BuildTransition(SceneController* controller) {
    // The first child of the controller's object.
    GameObject* canvas = ScreenCanvas("TransitionCanvas", TRANSITION_ORDER, controller->transform());
    engine::Image* panel = FullPanel(canvas->transform(), "TransitionPanel", TRANSITION_COLOR);
    Label(panel->transform(), "Title", "orbchain", 72, {600, 120}, {0, 40});
    Label(panel->transform(), "Hint", "loading...", 30, {400, 60}, {0, -60}, Color{0.7f, 0.8f, 1, 1});
    auto* animator = panel->gameObject()->AddComponent<engine::Animator>();
    animator->SetController(engine::Animator::LoadController("Transition"));
    // The transition runs while play is paused too.
    animator->updateMode = engine::Animator::UpdateMode::UnscaledTime;
    panel->gameObject()->AddComponent<AnimatedPanelLook>()->kind = AnimatedPanelLook::Kind::SlideTransition;
    // Its clips end in the events "TransitionArrivalFinished" and "TransitionDepartingFinished".
    panel->gameObject()->AddComponent<TransitionAnimEvents>()->sceneController = controller;
    controller->transitionCanvas = canvas;
}

// Starts with nothing to see: the image has alpha 0 and its object is switched off. The fader is
// given the image's object as blockingImage and the animator that sits beside it.
void BuildFader(Transform* parent) {
    GameObject* canvas = ScreenCanvas("ScreenFader", FADER_ORDER, parent);
    auto* fader = canvas->AddComponent<ScreenFader>();
    engine::Image* image = FullPanel(canvas->transform(), "FadeImage", Color::black());
    image->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0;
    // On the fader's own object, which stays active while the image comes and goes.
    auto* animator = canvas->AddComponent<engine::Animator>();
    animator->SetController(engine::Animator::LoadController("ScreenFader"));
    animator->updateMode = engine::Animator::UpdateMode::UnscaledTime;
    image->gameObject()->AddComponent<AnimatedPanelLook>()->kind = AnimatedPanelLook::Kind::Fade;
    image->gameObject()->SetActive(false);
    fader->animator = animator;
    fader->blockingImage = image->gameObject();
}

// Loads a reminder by its short name: "Return24h" becomes "Notifications/Return24h".
const NotificationAndroid* Reminder(const char* name) {
    return engine::Resources::Load<NotificationAndroid>(std::string("Notifications/") + name);
}

// The helper holds each reminder by name and the manager holds the same three in a list, so a new
// reminder has to be added in both places.
void BuildNotifications(Transform* parent) {
    GameObject* go = GameObject::Create(NotificationManager::OBJECT_NAME, parent);
    auto* manager = go->AddComponent<NotificationManager>();
    // The manager is a child here and lives as long as its root, so it must not ask to be kept by
    // itself.
    manager->dontDestroy = false;  // kept with the shared root
    auto* helper = go->AddComponent<NotificationHelper>();
    helper->notification24h = Reminder("Return24h");
    helper->notification48h = Reminder("Return48h");
    helper->notification96h = Reminder("Return96h");
    manager->listOfNotifications = {helper->notification24h, helper->notification48h, helper->notification96h};
}

GameObject* BuildSharedObject(Transform* parent) {
    GameObject* root = GameObject::Create("DonotDestroyOnLoad", parent);
    root->AddComponent<DonotDestroyOnLoad>();
    GameObject* scenes = GameObject::Create("SceneController", root->transform());
    auto* controller = scenes->AddComponent<SceneController>();
    controller->dontDestroy = false;  // kept with the shared root
    // Runs while the controller's object has no children yet, which makes the transition canvas
    // the first child.
    BuildTransition(controller);
    BuildFader(root->transform());
    BuildNotifications(root->transform());
    return root;
}

// Only lays out the objects; the clicks on the two buttons are not connected here. The animated
// part sits in a holder of its own, so the dimmed background can stay still while the popup moves.
GameObject* BuildPermissionPopup(Transform* parent) {
    GameObject* root = ScreenCanvas("NotificationPermissionPopup", 250, parent);
    FullPanel(root->transform(), "Dim", Color{0, 0, 0, 0.6f});
    GameObject* animation = GameObject::Create("AnimationHolder", root->transform());
    engine::RectTransform::Of(animation)->Stretch();
    engine::Image* popup = Panel(animation->transform(), "PopupHolder", {600, 520}, {0, 0}, Color{0.96f, 0.95f, 0.9f, 1});
    Label(popup->transform(), "Title", "Stay in the loop", 44, {520, 80}, {0, 180}, Color{0.1f, 0.1f, 0.2f, 1});
    Label(popup->transform(), "Body", "Allow notifications to hear when your lives are full and rewards are ready.",
          30, {520, 160}, {0, 50}, Color{0.2f, 0.2f, 0.25f, 1});
    GameObject* buttons = GameObject::Create("ButtonsHolder", popup->transform());
    // The holder fills the popup, so the buttons' positions count from the popup's centre: OK 120
    // to the right, Skip 120 to the left, both 170 below.
    engine::RectTransform::Of(buttons)->Stretch();
    LabelledButton(buttons->transform(), "ButtonOK", "OK", {220, 90}, {120, -170}, Color{0.2f, 0.6f, 0.25f, 1});
    LabelledButton(buttons->transform(), "ButtonSkip", "Skip", {220, 90}, {-120, -170}, Color{0.55f, 0.55f, 0.6f, 1});
    return root;
}
}  // namespace

void RegisterSharedTemplates() {
    engine::Templates::Register(SHARED_OBJECT_TEMPLATE, BuildSharedObject);
    engine::Templates::Register(Android13NotificationPopup::POPUP_TEMPLATE, BuildPermissionPopup);
}

// May be called by every scene: while an instance exists it does nothing, so there is no second
// root.
void EnsureSharedObject() {
    if (!DonotDestroyOnLoad::instance) engine::Templates::Instantiate(SHARED_OBJECT_TEMPLATE);
}

}  // namespace scenes
