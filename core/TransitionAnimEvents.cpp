/*
 * Each of the two animation messages is passed straight on to the scene controller, and nothing is
 * passed when none is set.
 */
#include "core/TransitionAnimEvents.h"

#include "core/SceneController.h"
#include "engine/Animator.h"

TransitionAnimEvents::TransitionAnimEvents() {
    // The message names are plain text: renaming a method does not change them.
    AddMessage("TransitionArrivalFinished", [this] { TransitionArrivalFinished(); });
    AddMessage("TransitionDepartingFinished", [this] { TransitionDepartingFinished(); });
}

void TransitionAnimEvents::Awake() {
    if (sceneController) sceneController->SetTransitionAnimator(GetComponent<engine::Animator>());
}

void TransitionAnimEvents::TransitionArrivalFinished() {
    if (sceneController) sceneController->OnTransitionArrivalFinished();
}

void TransitionAnimEvents::TransitionDepartingFinished() {
    if (sceneController) sceneController->OnTransitionDepartingFinished();
}
