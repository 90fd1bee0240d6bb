#pragma once
// Animation events at the ends of clips: when the animator beside it has played
// a named state through once, the bound handler runs (once per play).
#include <functional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scenes {

class ClipEndEvents : public engine::Behaviour {
public:
    void Bind(std::string state, std::function<void()> handler);
    void LateUpdate() override;

private:
    struct Entry {
        std::string state;
        std::function<void()> handler;
        bool fired = false;
        float lastTime = 0;
    };
    std::vector<Entry> entries_;
};

// Draws what the transition and fader animations show: the panel's place or
// alpha follows the state and time of the animator on it or above it.
class AnimatedPanelLook : public engine::Behaviour {
public:
    enum class Kind { SlideTransition, Fade };
    Kind kind = Kind::Fade;
    void LateUpdate() override;
};

}  // namespace scenes
