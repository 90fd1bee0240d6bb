/*
 * Poses a panel anew each frame from the name and the played share of the state its nearest
 * animator is in, so the motion is worked out here and the animator only supplies state and time.
 * LateUpdate picks the look by `kind` and hands both menu kinds to LookOfMenu. Nothing is kept
 * between frames but the home position that Start records, which the header's offset is added to.
 */
#include "scenes/AnimatedPanelLook.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace scenes {
namespace {
// The pop takes the first fifth of the panel's showing.
constexpr float POP_SPEED = 5;
}  // namespace

void AnimatedPanelLook::Start() {
    home_ = engine::RectTransform::Of(gameObject())->anchoredPosition();
}

void AnimatedPanelLook::LateUpdate() {
    auto* animator = GetComponentInParent<engine::Animator>();
    if (!animator) return;
    // Clamped, so a state that has run out holds its last pose.
    const float t = engine::Mathf::Clamp01(animator->normalizedTime());
    const std::string& state = animator->currentState();
    if (kind == Kind::Fade) {
        auto* group = GetComponent<engine::CanvasGroup>();
        if (!group) return;
        // Going out raises the fader's alpha to 1 and coming in lowers it to 0; in another state
        // it is clear.
        group->alpha = state == "ScreenFader_Out" ? t : state == "ScreenFader_In" ? 1 - t : 0;
        return;
    }
    if (kind == Kind::Pop) {
        const float grown = engine::Mathf::Clamp01(animator->normalizedTime() * POP_SPEED);
        const float popped = 1 - (1 - grown) * (1 - grown);
        transform()->SetLocalScale(engine::Vector3::one() * (0.6f + 0.4f * popped));
        return;
    }
    if (kind == Kind::MenuScreen || kind == Kind::MenuPopup) {
        LookOfMenu(state, t);
        return;
    }
    if (kind == Kind::PopText) {
        auto* text = GetComponent<engine::Text>();
        if (!text) return;
        // At t = 1 the text is hidden outright; halfway its alpha is still 0.75.
        const bool shown = (state == "Add" || state == "Spend") && t < 1;
        text->color.a = shown ? 1 - t * t : 0;
        return;
    }
    const float eased = 1 - (1 - t) * (1 - t);
    if (kind == Kind::HeaderSlide) {
        const float rise = 160;
        // Halfway through the arrival `eased` is 0.75, so the bar is still 40 above home.
        const float dy = state == "HeaderArrival" ? rise * (1 - eased) : state == "HeaderDeparting" ? rise * eased : 0;
        engine::RectTransform::Of(gameObject())->SetAnchoredPosition({home_.x, home_.y + dy});
        return;
    }
    // The transition's panel drops in from above and leaves downwards, easing out.
    auto* rt = engine::RectTransform::Of(gameObject());
    const float height = 1280;
    // Halfway, an arriving panel is 320 above its place and a departing one 960 below.
    const float y = state == "Arrival" ? height * (1 - eased) : state == "Departing" ? -height * eased : 0;
    rt->SetAnchoredPosition({0, y});
}

}  // namespace scenes

namespace scenes {

void AnimatedPanelLook::LookOfMenu(const std::string& state, float t) {
    const float eased = 1 - (1 - t) * (1 - t);
    const bool arriving = state == "Arrival" || state == "Returning";
    const bool departing = state == "Departing";
    // Before its first state plays, a menu shows nothing; a state of its own after
    // the arrival ("LoseScrArrivalAfterVideo") keeps it shown.
    const bool settled = !arriving && !departing && !state.empty() && state != "Idle";
    // One value serves as the alpha of both menu kinds and, below, as the growth of a popup: 0.75
    // gives a scale of 0.9625.
    float shown = arriving ? eased : departing ? 1 - eased : settled ? 1 : 0;
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->alpha = shown;
    auto* rt = engine::RectTransform::Of(gameObject());
    if (kind == Kind::MenuScreen) {
        const float width = 720;
        rt->SetAnchoredPosition({arriving ? width * (1 - eased) : departing ? -width * eased : 0, 0});
        return;
    }
    const float scale = 0.85f + 0.15f * shown;
    transform()->SetLocalScale({scale, scale, 1});
}

}  // namespace scenes
