#pragma once
// One zone of the win screen's multiplier bar: its multiplier, the two texts
// that show it, and the selected display its claim plays (whose eighth child's
// text shows the claimed multiplier).
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

class MultiplierObject : public engine::Behaviour {
public:
    static constexpr int CLAIMED_TEXT_CHILD = 7;

    float value = 1;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Text> highlightValueText;
    engine::Ref<engine::Animator> claimAnimatorObject;

    // "x" and the value in its shortest form: "x1.5", "x2".
    static std::string Label(float value);

    void Start() override;
};
