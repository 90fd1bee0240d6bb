#pragma once
// On a camera: starts its view wider on narrow screens (7.48 at an aspect of at
// least 0.74, else 8.6), eases to 6 over 4 s, then lets its animator run.
#include "engine/Behaviour.h"

class AspectRatioFixer : public engine::Behaviour {
public:
    static constexpr float WIDE_ASPECT = 0.74f;
    static constexpr float SIZE_WIDE = 7.48f, SIZE_NARROW = 8.6f, SIZE_END = 6.0f, EASE_SECONDS = 4.0f;

    float refAspect = 0, currentAspect = 0, ratio = 0;  // not read
    bool childrenFollowCameraBounds = false;            // not read

    void Start() override;
};
