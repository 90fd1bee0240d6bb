/*
 * Joins the pointer events on the cannon to the steering scheme in use and tells the schemes
 * whether play input is open. Initialize has to come before SubscribeToUIEvent, which takes its
 * event source from it. A press on the cannon sets isCannonPointerDown, and the schemes read that
 * flag in OnUpdate to tell a touch on the cannon from a shot.
 */
#include "level/InputControlsHandler.h"

#include "core/CUtils.h"
#include "core/DialogController.h"
#include "core/GuideController.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "level/BallShooter.h"
#include "level/MainController.h"
#include "level/UIEvent.h"

using engine::Vector3;

void InputControlsHandler::Initialize(BallShooter* cannon, UIEvent* events, std::function<void()> onPress,
                                      std::function<void()> onRelease) {
    ballShooter = cannon;
    uiEvent = events;
    actionOnPress = std::move(onPress);
    actionOnRelease = std::move(onRelease);
}

void InputControlsHandler::SubscribeToUIEvent() {
    UIEvent* events = uiEvent.get();
    // Without an event source nothing is connected, and OnUpdate is then the scheme's one way to
    // get input.
    if (!events) return;
    // The scheme's own overrides are what run.
    downConnection_ = events->onMouseDown.Connect([this] { OnCannonPointerDown(); });
    upConnection_ = events->onMouseUp.Connect([this] { OnCannonPointerUp(); });
}

void InputControlsHandler::UnsubscribeToUIEvent() {
    downConnection_.Disconnect();
    upConnection_.Disconnect();
}

void InputControlsHandler::OnCannonPointerDown() {
    // A press while the gate is closed leaves the flag as it was.
    if (!allowInteraction) return;
    isCannonPointerDown = true;
    if (GuideController* guides = GuideController::instance.get();
        guides && guides->IsShowing(Guide::Type::SwitchBalls))
        guides->Done(Guide::Type::SwitchBalls);
}

Vector3 InputControlsHandler::TouchPoint() {
    const Vector3 screen = engine::Input::mousePosition();
    engine::Camera* camera = engine::Camera::main();
    // With no main camera the point stays in screen coordinates.
    Vector3 p = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : screen;
    p.z = 0;
    return p;
}

bool InputControlsHandler::PlayInputOpen() {
    if (CUtils::IsPointerOverUIObject() ||
        (DialogController::instance && DialogController::instance->IsDialogShowing()))
        return false;
    MainController* main = MainController::instance.get();
    return main && main->status == MainController::Status::Playing;
}
