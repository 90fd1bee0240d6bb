#pragma once
// The header of the map and the level (coins, stars, lives and their plus
// buttons) over everything but the dialogs, with the variable manager that loads
// and saves the balances and the reward dispatcher the lives fly through.
class HeaderController;

namespace scenes {

inline constexpr int HEADER_ORDER = 105;

// `visibleFromStart`: shown at once (the map); hidden as a level starts.
HeaderController* BuildHeader(bool visibleFromStart);

}  // namespace scenes
