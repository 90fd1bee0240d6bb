#pragma once
// Base of every dialog. Show activates it, darkens the screen with its overlay
// (a fade of 0.25 s of real time) and plays "show"; Close plays "close" and,
// when that ends (at once without an animator), the dialog is destroyed.
// A dialog with enableEscape closes itself on the back key.
#include "core/DialogType.h"
#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

class Dialog : public engine::Behaviour {
public:
    static constexpr float OVERLAY_FADE_SECONDS = 0.25f;

    engine::Ref<engine::Animator> anim;  // the object's own when not set
    engine::Ref<engine::Image> overlay;
    engine::Callbacks<Dialog*> onDialogOpened;
    engine::Callbacks<Dialog*> onDialogClosed;
    bool enableAd = true;
    bool enableEscape = true;
    DialogType dialogType = DialogType::YesNo;
    bool isShowing = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    virtual void Show();
    virtual void Close();
    void CloseClick();
    void OnShowComplete();
    virtual void OnCloseComplete();
    // Deactivated, not closed (another dialog shows over it).
    void Hide();
    bool IsShowing() const { return isShowing; }

protected:
    // The back key: closes the dialog.
    virtual void OnBackKey() { Close(); }
    static void PlayClickSound();

private:
    void FadeOverlay(bool toOpaque);
    float overlayAlpha_ = 0;
};
