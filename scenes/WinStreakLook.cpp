/*
 * Turns the state names and times of four animators into colours, scales, alphas and a fill
 * amount, once per frame in LateUpdate. Nothing is remembered between frames: each look is worked
 * out afresh from the current state, so values set elsewhere on the same parts are overwritten. A
 * crate or fill state whose name does not parse leaves the last look standing.
 */
#include "scenes/WinStreakLook.h"

#include <charconv>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace scenes {
namespace {

// Accepts a number only if it uses up the whole text: "2" gives 2, while "2a" and an empty text
// give nothing.
std::optional<int> Digit(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

float Time01(const engine::Animator& a) { return engine::Mathf::Clamp01(a.normalizedTime()); }

float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

std::optional<StreakStep> ParseStreakState(std::string_view state, std::string_view prefix,
                                           std::string_view losingPrefix) {
    StreakStep step;
    std::string_view rest;
    auto starts = [&](std::string_view p) {
        // The underscore test keeps "CrateLosing_2-0" from matching the prefix "Crate", as the
        // character there is "L". The length test comes first so that the index is valid and
        // something follows the underscore.
        if (state.size() <= p.size() + 1 || state.substr(0, p.size()) != p || state[p.size()] != '_') return false;
        rest = state.substr(p.size() + 1);
        return true;
    };
    if (starts(losingPrefix))
        step.losing = true;
    else if (!starts(prefix))
        return std::nullopt;
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    auto from = Digit(rest.substr(0, dash));
    const std::string_view toText = rest.substr(dash + 1);
    // "Crate_2-Idle" gives from 2 and to 2, so no crate counts as changing. A losing state has no
    // idle form and is rejected.
    auto to = toText == "Idle" && !step.losing ? from : Digit(toText);
    if (!from || !to) return std::nullopt;
    step.from = *from;
    step.to = *to;
    return step;
}

void WinStreakLook::LateUpdate() {
    DrawCrates();
    DrawFill();
    if (widget && widgetGroup) {
        const bool departing = widget->IsInState("Departing");
        const float t = departing ? EaseOut(Time01(*widget)) : 0;
        widgetGroup->alpha = 1 - t;
        transform()->SetLocalScale(engine::Vector3::one() * (1 - 0.4f * t));
    }
    if (cover && coverGroup) {
        // "Unlocked" holds the end look, alpha 0 at scale 1.5; states other than these two show
        // the full cover.
        const float t = cover->IsInState("Unlocking") ? Time01(*cover) : cover->IsInState("Unlocked") ? 1.0f : 0.0f;
        coverGroup->alpha = 1 - t;
        cover->transform()->SetLocalScale(engine::Vector3::one() * (1 + 0.5f * t));
    }
}

void WinStreakLook::DrawCrates() {
    if (!crates) return;
    const auto step = ParseStreakState(crates->currentState(), "Crate", "CrateLosing");
    if (!step) return;
    const float t = Time01(*crates);
    for (size_t i = 0; i < crateImages.size(); ++i) {
        engine::Image* image = crateImages[i].get();
        if (!image) continue;
        const int crate = static_cast<int>(i) + 1;
        bool full = crate <= step->from;
        float scale = 1;
        if (step->losing) {
            // Emptied from the top one down, each with a shake.
            const float emptiedAt = 1 - static_cast<float>(crate) / static_cast<float>(step->from + 1);
            // From 3 crates, crate 3 empties at t 0.25, crate 2 at 0.5 and crate 1 at 0.75. The +
            // 1 in the divisor also avoids dividing by zero.
            full = crate <= step->from && t < emptiedAt;
            if (crate <= step->from) scale = 1 - 0.15f * std::sin(t * 40) * (1 - t);
        } else if (crate > step->from && crate <= step->to) {
            // The crate turns full at the peak of its swell, scale 1.35, which hides the switch.
            full = t >= 0.5f;
            scale = 1 + 0.35f * std::sin(t * engine::Mathf::PI);
        }
        image->color = full ? engine::Color::white() : engine::Color{0.45f, 0.45f, 0.5f, 0.55f};
        image->transform()->SetLocalScale(engine::Vector3::one() * scale);
    }
}

void WinStreakLook::DrawFill() {
    if (!fill || !fillImage) return;
    const auto step = ParseStreakState(fill->currentState(), "Fill", "FillLosing");
    if (!step) return;
    const float t = EaseOut(Time01(*fill));
    // For "Fill_1-2" at half time, t is eased to 0.75, the value is 1.75 and the bar stands at
    // about 0.58.
    const float value = static_cast<float>(step->from) + static_cast<float>(step->to - step->from) * t;
    fillImage->SetFillAmount(value / 3);
}

}  // namespace scenes
