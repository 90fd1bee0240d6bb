/*
 * Turns 0..255 channels or a hexadecimal text into colours whose channels run 0..1, and builds a
 * tween that keeps one transform at a changing offset from another. The colour helpers return a
 * new value and do not clamp, so a channel of 510 gives 2.0.
 */
#include "core/GenericExtensions.h"

#include <charconv>

#include "engine/Log.h"
#include "engine/Object.h"

using engine::Color;
using engine::Vector3;

Color GenericExtensions::FromRGB(Color /*color*/, float r, float g, float b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

Color GenericExtensions::FromRGB_UnchangedAlpha(Color color, float r, float g, float b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, color.a};
}

Color GenericExtensions::FromRGBA(Color /*color*/, float r, float g, float b, float a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Color GenericExtensions::FromHex(Color color, std::string_view hex) {
    // One base-16 number; red is bits 16-23, green 8-15, blue 0-7.
    uint32_t value = 0;
    // from_chars takes no sign, space or 0x prefix here, and the end check refuses leftovers.
    // "0095FF" gives red 0, green 149/255 and blue 1.
    auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (hex.empty() || hex.size() > 8 || ec != std::errc() || end != hex.data() + hex.size()) {
        engine::Log::Error(fmt::format("FromHex: '{}' is not a hexadecimal colour", hex));
        return color;
    }
    return {static_cast<float>((value >> 16) & 0xFF) / 255.0f,
            static_cast<float>((value >> 8) & 0xFF) / 255.0f, static_cast<float>(value & 0xFF) / 255.0f,
            color.a};
}

std::shared_ptr<engine::Tween> GenericExtensions::DOMoveInTargetLocalSpace(engine::Transform* transform,
                                                                           engine::Transform* target,
                                                                           Vector3 targetLocalEndPosition,
                                                                           float duration) {
    if (!transform || !target) {
        engine::Log::Error("DOMoveInTargetLocalSpace needs a transform and a target");
        return nullptr;
    }
    // The starting offset is taken once, in world axes; the target's rotation plays no part. With
    // a start offset of x 3 and an end of x 1, p = 0.5 puts the transform at the target's x + 2.
    Vector3 startOffset = transform->position() - target->position();
    // The tween dies with either object, so the step never reads a destroyed one.
    auto tween = engine::Tweens::To(transform, duration, [=](float p) {
        transform->SetPosition(target->position() +
                               Vector3::LerpUnclamped(startOffset, targetLocalEndPosition, p));
    });
    tween->SetLink(target);
    return tween;
}
