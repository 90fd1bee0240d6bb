/*
 * Runs the aiming banner from ShowUI to HideUI. ShowUI fills in the icon and text, slides both
 * panels in, dims the board, quiets the near-hole glow and the footer's pulsing, and blocks the
 * footer. HideUI slides the panels out from wherever they stand and brings glow and pulsing back.
 * After a colour-bomb shot the block outlives the banner, and HideDisabledFooter lifts it later.
 * selectedPowerUpID and redGlowActive carry what HideUI needs to know from the matching ShowUI.
 */
#include "level/PowerUpClickedUIHelper.h"

#include "chain/MonoUtils.h"
#include "chain/Sphere_ColorBomb.h"
#include "core/LanguageHelper.h"
#include "core/Timer.h"
#include "economy/PowerUpData.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "level/FooterBooster.h"
#include "level/PowerUpsFooterGameplayHelper.h"

namespace {

// The holder is what gets switched on and off, while its first child is what moves. A missing or
// childless holder gives null, and Slide then does nothing.
engine::RectTransform* MovingPanel(engine::GameObject* holder) {
    if (!holder || holder->transform()->childCount() == 0) return nullptr;
    return engine::RectTransform::Of(holder->transform()->GetChild(0)->gameObject());
}

}  // namespace

void PowerUpClickedUIHelper::Awake() {
    if (engine::Image* bg = powerUpClickedBg.get()) {
        // The alpha set in the scene is kept as the target for later fades, then the image is made
        // transparent so that the first ShowUI fades in from 0.
        bgAlpha = bg->color.a;
        bg->color.a = 0;
    }
    // The event can come before or after the delay that HideUI schedules. Both end in
    // HideDisabledFooter, which ignores the later one because the overlay is already off.
    colorBombDone_ = Sphere_ColorBomb::OnColorBombDestroyed.Connect(this, [this] { HideDisabledFooter(); });
}

void PowerUpClickedUIHelper::OnDestroy() {
    colorBombDone_.Disconnect();
    // The flag is static and outlives this object. Left set, it would keep HideDisabledFooter from
    // lifting the block in the next level.
    Sphere_ColorBomb::colorBombTriggered = false;
}

bool PowerUpClickedUIHelper::BannerShown() const {
    const engine::GameObject* h = headerHolder.get();
    return h && h->activeSelf();
}

bool PowerUpClickedUIHelper::FooterDisabled() const {
    const engine::GameObject* o = disabledFooterHolder.get();
    return o && o->activeSelf();
}

void PowerUpClickedUIHelper::Slide(engine::GameObject* holder, std::optional<float> from, float by, bool easeOut,
                                   bool hideAtEnd) {
    engine::RectTransform* panel = MovingPanel(holder);
    if (!panel) return;
    // Stops a slide still running on this panel, since two tweens would both write its height.
    engine::Tweens::KillByTarget(panel);
    // Only the height moves; the panel keeps its place across. Sliding away starts from where
    // it is, so a press on it that ends it stays on it for its release.
    const float x = panel->anchoredPosition().x;
    // For the header, ShowUI passes from 250 and by -250, so it travels from 250 to 0. HideUI
    // passes no start: a header at 0 goes to 250, and one caught at 100 goes to 350.
    const float start = from ? *from : panel->anchoredPosition().y;
    const float end = start + by;
    panel->SetAnchoredPosition({x, start});
    // The tween can outlive the panel or its holder, so the callbacks hold Refs and test them on
    // use.
    engine::Ref<engine::RectTransform> ref = panel;
    engine::Ref<engine::GameObject> holderRef = holder;
    auto tween = engine::Tweens::To(panel, animateTime, [ref, x, start, end](float p) {
        if (engine::RectTransform* r = ref.get()) r->SetAnchoredPosition({x, start + (end - start) * p});
    });
    // Easing out slows the panel as it arrives; easing in lets it gather speed as it leaves.
    tween->SetEase(easeOut ? engine::Tween::Ease::OutQuad : engine::Tween::Ease::InQuad).SetUpdate(true);
    if (hideAtEnd)
        tween->OnComplete([holderRef] {
            if (engine::GameObject* h = holderRef.get()) h->SetActive(false);
        });
}

void PowerUpClickedUIHelper::FadeBackground(float to, bool hideAtEnd) {
    engine::Image* bg = powerUpClickedBg.get();
    if (!bg) return;
    engine::Tweens::KillByTarget(bg);
    // Starting from the present alpha avoids a jump when a fade interrupts another. With a target
    // of 0.6, a fade caught at 0.2 has reached 0.4 halfway through.
    const float from = bg->color.a;
    engine::Ref<engine::Image> ref = bg;
    auto tween = engine::Tweens::To(bg, animateTime, [ref, from, to](float p) {
        if (engine::Image* i = ref.get()) i->color.a = from + (to - from) * p;
    });
    tween->SetEase(engine::Tween::Ease::Linear).SetUpdate(true);
    if (hideAtEnd)
        tween->OnComplete([ref] {
            if (engine::Image* i = ref.get()) i->gameObject()->SetActive(false);
        });
}

void PowerUpClickedUIHelper::ShowUI(const PowerUpData& data) {
    // HideUI compares this ID with the colour bomb's to decide when the footer is freed.
    selectedPowerUpID = data.ID;
    if (engine::Image* i = powerUpIconHeader.get()) i->sprite = data.icon;
    if (engine::Image* i = powerUpIconFooter.get()) i->sprite = data.icon;
    if (engine::Text* t = powerUpDescription.get()) t->text = LanguageHelper::GetTranslation(data.description);
    if (engine::GameObject* h = headerHolder.get()) {
        // The holder was switched off at the end of the last slide out, so it must be active again
        // before its panel can be seen moving.
        h->SetActive(true);
        Slide(h, HEADER_OFFSET, -HEADER_OFFSET, true, false);
    }
    if (engine::GameObject* f = footerHolder.get()) {
        f->SetActive(true);
        Slide(f, -FOOTER_OFFSET, FOOTER_OFFSET, true, false);
    }
    if (engine::Image* bg = powerUpClickedBg.get()) {
        bg->gameObject()->SetActive(true);
        FadeBackground(bgAlpha, false);
    }
    if (MonoUtils* registry = MonoUtils::instance.get())
        if (engine::GameObject* glow = registry->nearHoleRedGlow.get(); glow && glow->activeSelf()) {
            // The glow is remembered only if it was showing, so HideUI does not light one that was
            // off before the banner came up.
            glow->SetActive(false);
            redGlowActive = true;
        }
    if (PowerUpsFooterGameplayHelper* footer = powerUpsFooterGameplayHelper.get())
        footer->CheckAndTogglePowerUpPulsing(false);
    ShowDisabledFooter();
}

void PowerUpClickedUIHelper::HideUI(bool clickedOnCancelButton) {
    // Holders that are already inactive are skipped, so a hidden panel is not moved further away.
    if (engine::GameObject* h = headerHolder.get(); h && h->activeSelf()) Slide(h, std::nullopt, HEADER_OFFSET, false, true);
    if (engine::GameObject* f = footerHolder.get(); f && f->activeSelf()) Slide(f, std::nullopt, -FOOTER_OFFSET, false, true);
    FadeBackground(0, true);
    if (redGlowActive) {
        redGlowActive = false;
        if (MonoUtils* registry = MonoUtils::instance.get())
            if (engine::GameObject* glow = registry->nearHoleRedGlow.get()) glow->SetActive(true);
    }
    // Cancelling frees the footer at once, even for the colour bomb, as no shot is coming. The
    // same goes for the other power-ups, fired or cancelled.
    if (selectedPowerUpID != FooterBooster::COLOR_BOMB_ID || clickedOnCancelButton) {
        if (PowerUpsFooterGameplayHelper* footer = powerUpsFooterGameplayHelper.get())
            footer->CheckAndTogglePowerUpPulsing(true);
        if (engine::GameObject* o = disabledFooterHolder.get()) o->SetActive(false);
    } else {
        // The colour bomb is on its way: the footer stays blocked until it is done.
        Timer::Schedule(this, OVERLAY_DELAY_AFTER_COLOR_BOMB, [this] { HideDisabledFooter(); });
    }
    selectedPowerUpID = 0;
}

void PowerUpClickedUIHelper::ShowDisabledFooter() {
    if (engine::GameObject* o = disabledFooterHolder.get()) o->SetActive(true);
}

void PowerUpClickedUIHelper::HideDisabledFooter() {
    engine::GameObject* o = disabledFooterHolder.get();
    // Does nothing while a colour bomb is still triggered, so a delay that runs out early leaves
    // the block for the destroy event to lift. The activeSelf test keeps a repeated call from
    // restarting the pulsing.
    if (!o || !o->activeSelf() || Sphere_ColorBomb::colorBombTriggered) return;
    o->SetActive(false);
    if (PowerUpsFooterGameplayHelper* footer = powerUpsFooterGameplayHelper.get())
        footer->CheckAndTogglePowerUpPulsing(true);
}
