#pragma once
#include "app/Runner.h"

namespace app {

// Plays level `opts.level` headless: spawns its waves and rolls the chains,
// printing the chains once a second of game time, until a ball reaches the
// hole, every path is cleared or the frames run out.
int RunLevel(const Options& opts);

}  // namespace app
