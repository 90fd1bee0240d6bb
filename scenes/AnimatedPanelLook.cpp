#include "scenes/AnimatedPanelLook.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace scenes {
namespace {
// The pop takes the first fifth of the panel's showing.
constexpr float POP_SPEED = 5;
}  // namespace

void AnimatedPanelLook::LateUpdate() {
    auto* animator = GetComponentInParent<engine::Animator>();
    if (!animator) return;
    const float t = engine::Mathf::Clamp01(animator->normalizedTime());
    const std::string& state = animator->currentState();
    if (kind == Kind::Fade) {
        auto* group = GetComponent<engine::CanvasGroup>();
        if (!group) return;
        group->alpha = state == "ScreenFader_Out" ? t : state == "ScreenFader_In" ? 1 - t : 0;
        return;
    }
    if (kind == Kind::Pop) {
        const float grown = engine::Mathf::Clamp01(animator->normalizedTime() * POP_SPEED);
        const float eased = 1 - (1 - grown) * (1 - grown);
        transform()->SetLocalScale(engine::Vector3::one() * (0.6f + 0.4f * eased));
        return;
    }
    // The transition's panel drops in from above and leaves downwards, easing out.
    auto* rt = engine::RectTransform::Of(gameObject());
    const float height = 1280;
    const float eased = 1 - (1 - t) * (1 - t);
    const float y = state == "Arrival" ? height * (1 - eased) : state == "Departing" ? -height * eased : 0;
    rt->SetAnchoredPosition({0, y});
}

}  // namespace scenes
