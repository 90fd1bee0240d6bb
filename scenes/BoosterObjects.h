#pragma once
// The gameplay scene's pre-play boosters: their handler, the precise-shot laser
// with its aim marker under the cannon, the spinner booster, the protector
// booster and the protector's template.
class BallShooter;

namespace scenes {

inline constexpr const char* PROTECTOR_TEMPLATE = "Boosters/Protector";

void RegisterBoosterTemplates();
void AddBoosters(BallShooter& cannon);

}  // namespace scenes
