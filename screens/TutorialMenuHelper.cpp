/*
 * Switches the overlay's two parts, the visible one and the blocker, independently of each other,
 * and passes taps on to the scene's controller. Object references that are not set are skipped.
 */
#include "screens/TutorialMenuHelper.h"

#include "core/SoundManager.h"
#include "engine/Animator.h"
#include "engine/Transform.h"
#include "screens/TutorialController.h"

void TutorialMenuHelper::Awake() {
    // The visible part stays hidden until a step is started and StartStep calls Show.
    if (animationHolder) animationHolder->SetActive(false);
    transform()->SetLocalPosition({0, 0, 0});
}

void TutorialMenuHelper::Show() {
    if (animationHolder) animationHolder->SetActive(true);
}

void TutorialMenuHelper::ToggleGraphics(bool enabled) {
    if (animationHolder) animationHolder->SetActive(enabled);
}

bool TutorialMenuHelper::IsGraphicsEnabled() const { return animationHolder && animationHolder->activeSelf(); }

void TutorialMenuHelper::ToggleBlocker(bool enabled) {
    if (blocker) blocker->SetActive(enabled);
    // The flag is set even when there is no blocker object, so it records what was asked for,
    // while IsBlockerEnabled reports the object.
    TutorialController::blockerEnabled = enabled;
}

bool TutorialMenuHelper::IsBlockerEnabled() const { return blocker && blocker->activeSelf(); }

void TutorialMenuHelper::AnimateDeparting() {
    if (!animationHolder) return;
    if (auto* animator = animationHolder->GetComponent<engine::Animator>()) animator->Play("Departing");
}

void TutorialMenuHelper::ButtonClicked_TapToContinue() {
    // The sound plays once per time the flag is set. The tap is forwarded regardless, and the
    // controller's clickEnabled decides whether it counts.
    if (CanPlaySound_ButtonTapToContinue) {
        SoundManager::PlaySound(Sounds::CLICK_ON_TAP_TO_CONTINUE);
        CanPlaySound_ButtonTapToContinue = false;
    }
    if (TutorialController* controller = TutorialController::Current()) controller->ButtonClicked_TapToContinue();
}
