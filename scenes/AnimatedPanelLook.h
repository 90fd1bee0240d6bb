#pragma once
// Draws what the transition, fader, menu and header animations show: the
// panel's place, alpha or scale follows the state and time of the animator on it
// or above it.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace scenes {

class AnimatedPanelLook : public engine::Behaviour {
public:
    // A menu screen slides in from the right and out to the left; a popup fades
    // and grows in, and fades out. HeaderSlide: the header's bar drops in on
    // "HeaderArrival" and leaves upwards on "HeaderDeparting". PopText: a
    // counter's "+n"/"-n" shows while "Add" or "Spend" plays.
    enum class Kind { SlideTransition, Fade, MenuScreen, MenuPopup, HeaderSlide, PopText };
    Kind kind = Kind::Fade;
    void Start() override;
    void LateUpdate() override;

private:
    void LookOfMenu(const std::string& state, float t);
    engine::Vector2 home_{};
};

}  // namespace scenes
