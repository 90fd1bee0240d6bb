/*
 * Runs one dialog from opening to destruction. Show and Close start an animation and an overlay
 * fade, and OnShowComplete and OnCloseComplete follow when the animation reports its end, or at
 * once without an animator. onDialogClosed is what lets DialogController update its list.
 */
#include "core/Dialog.h"

#include "core/DialogController.h"
#include "core/Sound.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/World.h"

void Dialog::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
    // The overlay's own alpha is kept as the full darkness, since the fades overwrite it.
    if (overlay) overlayAlpha_ = overlay->color.a;
}

void Dialog::Start() {
    // Screen canvases here need no camera: the dialog canvas draws over the play area as it is.
}

void Dialog::Update() {
    if (enableEscape && isShowing && engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        if (DialogController* dc = DialogController::instance.get()) dc->NoteBackKeyTaken();
        OnBackKey();
    }
}

void Dialog::PlayClickSound() {
    if (Sound* sound = Sound::instance.get()) sound->PlayButton(Sound::Button::Default, 0.5f);
}

void Dialog::Show() {
    // A dialog put away by Hide comes back through here as well.
    gameObject()->SetActive(true);
    isShowing = true;
    if (anim)
        anim->SetTrigger("show");  // its animation ends with OnDialogShowComplete
    else
        OnShowComplete();
    onDialogOpened.Invoke(this);
    FadeOverlay(true);
}

void Dialog::Close() {
    if (!isShowing) return;
    if (anim)
        anim->SetTrigger("close");  // its animation ends with OnDialogCloseComplete
    else
        OnCloseComplete();
    FadeOverlay(false);
}

void Dialog::CloseClick() {
    PlayClickSound();
    Close();
}

void Dialog::OnShowComplete() {
    engine::Log::Info("[dialog] " + gameObject()->name() + " shown");
}

void Dialog::OnCloseComplete() {
    isShowing = false;
    // Listeners run before the destruction is requested, so they still get a usable dialog.
    onDialogClosed.Invoke(this);
    engine::Destroy(gameObject());
}

void Dialog::Hide() {
    gameObject()->SetActive(false);
}

void Dialog::FadeOverlay(bool toOpaque) {
    engine::Image* image = overlay.get();
    if (!image) return;
    const float full = overlayAlpha_;
    if (toOpaque) image->color.a = 0;
    engine::Tweens::KillByTarget(image);
    // Read after the old fade is stopped, so a close in mid-opening continues from the alpha
    // reached: from 0.3, halfway gives 0.15.
    const float from = image->color.a;
    engine::Tweens::To(image, OVERLAY_FADE_SECONDS, [image, from, full, toOpaque](float p) {
        image->color.a = from + ((toOpaque ? full : 0.0f) - from) * p;
    })->SetEase(engine::Tween::Ease::Linear).SetUpdate(true);
}
