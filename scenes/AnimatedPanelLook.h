#pragma once
// Draws what the transition and fader animations show: the panel's place or
// alpha follows the state and time of the animator on it or above it.
#include "engine/Behaviour.h"

namespace scenes {

class AnimatedPanelLook : public engine::Behaviour {
public:
    // Pop: the goal panel grows in as it shows.
    enum class Kind { SlideTransition, Fade, Pop };
    Kind kind = Kind::Fade;
    void LateUpdate() override;
};

}  // namespace scenes
