#pragma once
// Draws the win-streak widget from its animators' states: the crates fill and
// empty ("Crate_1-2", "CrateLosing_2-0"), the bar follows ("Fill_1-2"), the lock
// cover fades away ("Unlocking") and the whole widget shrinks away ("Departing").
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace scenes {

// A crate or fill state read from its name: "<prefix>_<from>-Idle",
// "<prefix>_<from>-<to>" or "<losingPrefix>_<from>-0".
struct StreakStep {
    int from = 0;
    int to = 0;
    bool losing = false;
    bool operator==(const StreakStep&) const = default;
};
std::optional<StreakStep> ParseStreakState(std::string_view state, std::string_view prefix,
                                           std::string_view losingPrefix);

class WinStreakLook : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> crates, fill, widget, cover;
    std::vector<engine::Ref<engine::Image>> crateImages;  // crate 1..3
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::CanvasGroup> widgetGroup, coverGroup;

    void LateUpdate() override;

private:
    void DrawCrates();
    void DrawFill();
};

}  // namespace scenes
