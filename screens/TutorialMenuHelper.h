#pragma once
// The tutorial's overlay, which the steps drive: a full-screen input blocker, the
// visible part (message box, pointers, the tap-to-continue button) under
// `animationHolder`.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class TutorialMenuHelper : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> blocker;
    engine::Ref<engine::GameObject> animationHolder;
    engine::Ref<engine::GameObject> messageBox;
    engine::Ref<engine::Text> messageTextObj;
    engine::Ref<engine::GameObject> arrowHolder;
    engine::Ref<engine::GameObject> handHolder;
    engine::Ref<engine::Button> buttonTapToContinue;
    engine::Ref<engine::GameObject> textTapToContinue;
    bool CanPlaySound_ButtonTapToContinue = false;

    void Show();
    void ToggleGraphics(bool enabled);
    bool IsGraphicsEnabled() const;
    // Also tells TutorialController::blockerEnabled.
    void ToggleBlocker(bool enabled);
    bool IsBlockerEnabled() const;
    void AnimateDeparting();
    // The overlay's tap-to-continue button.
    void ButtonClicked_TapToContinue();
    void OnMenuOpened() {}
    void OnMenuClosed() {}

    void Awake() override;
};
