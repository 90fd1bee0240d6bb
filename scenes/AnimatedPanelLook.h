#pragma once
// Draws what the transition, fader and header animations show: the panel's
// place or alpha follows the state and time of the animator on it or above it.
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace scenes {

class AnimatedPanelLook : public engine::Behaviour {
public:
    // HeaderSlide: the header's bar drops in on "HeaderArrival" and leaves upwards
    // on "HeaderDeparting". PopText: a counter's "+n"/"-n" shows while "Add" or
    // "Spend" plays.
    enum class Kind { SlideTransition, Fade, HeaderSlide, PopText };
    Kind kind = Kind::Fade;
    void Start() override;
    void LateUpdate() override;

private:
    engine::Vector2 home_{};
};

}  // namespace scenes
