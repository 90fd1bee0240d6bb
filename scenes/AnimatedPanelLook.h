#pragma once
// Draws what the transition, fader and menu animations show: the panel's place,
// alpha or scale follows the state and time of the animator on it or above it.
#include <string>

#include "engine/Behaviour.h"

namespace scenes {

class AnimatedPanelLook : public engine::Behaviour {
public:
    // A menu screen slides in from the right and out to the left; a popup fades
    // and grows in, and fades out.
    enum class Kind { SlideTransition, Fade, MenuScreen, MenuPopup };
    Kind kind = Kind::Fade;
    void LateUpdate() override;

private:
    void LookOfMenu(const std::string& state, float t);
};

}  // namespace scenes
