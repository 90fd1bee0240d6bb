#pragma once
// The gameplay scene's end of a won level and the level's coins: the win
// screen's content ("WinScreenNew", programmer art), its multiplier bar, the coin
// effect played at the cannon, and the coin progression linked to the score bar.
namespace engine {
class Transform;
}

namespace scenes {

inline constexpr const char* WIN_SCREEN_CONTENT = "Menus/WinScreenNewContent";
inline constexpr const char* COINS_GAIN_EFFECT = "Effects/CoinsGain";
// The bar's zones, in bar order: their multipliers, and the width each spans.
inline constexpr float MULTIPLIER_VALUES[] = {1.5f, 2, 3, 2, 1.5f};
inline constexpr float MULTIPLIER_ZONE_WIDTH = 120;

// Templates and the screen's handlers, by name.
void RegisterWinScreenTemplates();
// The score bar and the level's coin progression, its effect at the cannon.
void AddLevelCoins(engine::Transform* cannon);

}  // namespace scenes
