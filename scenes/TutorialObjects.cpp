/*
 * Builds a scene's tutorial overlay and the controller that runs its steps. BuildOverlay makes the
 * canvas and hands each piece to a TutorialMenuHelper on it; AddTutorial then creates the
 * controller, points it at that overlay and has TutorialStepTree fill in the steps from the given
 * path. Taps travel the other way, from the full-screen button to the helper.
 */
#include "scenes/TutorialObjects.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/UiParts.h"
#include "screens/TutorialController.h"
#include "screens/TutorialMenuHelper.h"
#include "screens/TutorialPhaseListSO.h"
#include "screens/TutorialStepTree.h"

namespace scenes {
using engine::Color;
using engine::GameObject;

namespace {
// Two layers matter here: the blocker sits directly on the canvas, while the message box, arrow,
// hand and tap area hang below the holder. Hiding the holder therefore leaves the blocker in
// place, and each can be switched alone.
TutorialMenuHelper* BuildOverlay() {
    GameObject* canvas = ScreenCanvas(TUTORIAL_CANVAS, TUTORIAL_ORDER);
    // Clear, yet it takes every tap that would reach the scene below.
    engine::Image* blocker = FullPanel(canvas->transform(), "Blocker", Color{0, 0, 0, 0.01f});
    // The scene stays in full view behind the message.
    engine::Image* shade = FullPanel(canvas->transform(), "AnimationHolder", Color{0, 0, 0, 0});
    // A fully clear image can still catch taps, so this one is told not to.
    shade->raycastTarget = false;
    GameObject* holder = shade->gameObject();
    engine::Image* box = Panel(holder->transform(), "MessageBox", {600, 220}, {0, 250}, Color{0.98f, 0.96f, 0.88f, 0.95f});
    engine::Text* message = Label(box->transform(), "MessageText", "Tutorial", 40, {560, 120}, {0, 30},
                                  Color{0.2f, 0.18f, 0.25f, 1});
    engine::Text* tapText = Label(box->transform(), "TextTapToContinue", "Tap to continue", 30, {560, 60}, {0, -60},
                                  Color{0.45f, 0.4f, 0.5f, 1});
    GameObject* arrow = Panel(holder->transform(), "ArrowHolder", {60, 60}, {0, 0}, Color{1, 0.8f, 0.2f, 1})->gameObject();
    GameObject* hand = Panel(holder->transform(), "HandHolder", {60, 60}, {0, 0}, Color{1, 0.9f, 0.8f, 1})->gameObject();
    // Both pointers start hidden, to be shown by the steps that need them.
    arrow->SetActive(false);
    hand->SetActive(false);
    // The whole screen taps to continue while it is shown.
    engine::Image* tapArea = FullPanel(holder->transform(), TAP_TO_CONTINUE, Color{0, 0, 0, 0});
    // The tap area is added last, after the message box, so the box does not cover it.
    auto* tap = tapArea->gameObject()->AddComponent<engine::Button>();

    auto* overlay = canvas->AddComponent<TutorialMenuHelper>();
    overlay->blocker = blocker->gameObject();
    overlay->animationHolder = holder;
    overlay->messageBox = box->gameObject();
    overlay->messageTextObj = message;
    overlay->arrowHolder = arrow;
    overlay->handHolder = hand;
    overlay->buttonTapToContinue = tap;
    overlay->textTapToContinue = tapText->gameObject();
    overlay->CanPlaySound_ButtonTapToContinue = true;
    // As a Ref, self can be tested when the tap comes, which a raw pointer to a destroyed helper
    // would not allow.
    engine::Ref<TutorialMenuHelper> self(overlay);
    tap->onClick.AddListener([self] {
        if (self) self->ButtonClicked_TapToContinue();
    });
    return overlay;
}
}  // namespace

TutorialController* AddTutorial(bool gameplay, const char* stepsPath) {
    TutorialMenuHelper* overlay = BuildOverlay();
    auto* controller = GameObject::Create("TutorialController")->AddComponent<TutorialController>();
    controller->gameplayLevel = gameplay;
    // Keeps the controller from starting by itself, since its steps are to begin when the level or
    // the map says so.
    controller->selfInitializeOnStart = false;
    controller->tutorialHolder = overlay;
    controller->tutorialPhaseListSO = engine::Resources::Load<TutorialPhaseListSO>(TutorialPhaseListSO::ASSET_PATH);
    // Comes last so that Build receives a controller that already has its overlay and phase list.
    TutorialStepTree::Build(stepsPath, *controller);
    return controller;
}

}  // namespace scenes
