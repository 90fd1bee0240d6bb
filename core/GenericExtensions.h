#pragma once
// Small helpers on colours and transforms.
#include <memory>
#include <string_view>

#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

class GenericExtensions {
public:
    // Channels from 0..255; alpha 1. The colour called on only supplies the call.
    static engine::Color FromRGB(engine::Color color, float r, float g, float b);
    // Channels from 0..255, keeping the alpha of `color`.
    static engine::Color FromRGB_UnchangedAlpha(engine::Color color, float r, float g, float b);
    static engine::Color FromRGBA(engine::Color color, float r, float g, float b, float a);
    // "0095FF": red, green and blue as hexadecimal digits, keeping the alpha of
    // `color`. Anything else is logged and gives `color` back.
    static engine::Color FromHex(engine::Color color, std::string_view hex);

    // Moves `transform` so that its offset from `target` goes from the current one
    // to `targetLocalEndPosition` in `duration` seconds, following a moving target.
    // The tween's target is `transform`; it dies if either object is destroyed.
    static std::shared_ptr<engine::Tween> DOMoveInTargetLocalSpace(engine::Transform* transform,
                                                                   engine::Transform* target,
                                                                   engine::Vector3 targetLocalEndPosition,
                                                                   float duration);
};
