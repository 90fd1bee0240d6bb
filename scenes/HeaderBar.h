#pragma once
// The header of the map and the level (coins, stars, lives and their plus
// buttons) over everything but the dialogs, with the variable manager that loads
// and saves the balances. The scene's reward dispatcher (scenes/RewardTemplates.h)
// flies rewards onto its counters.
class HeaderController;

namespace scenes {

inline constexpr int HEADER_ORDER = 105;

// `visibleFromStart`: shown at once (the map); hidden as a level starts.
HeaderController* BuildHeader(bool visibleFromStart);

}  // namespace scenes
