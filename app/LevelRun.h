#pragma once
#include "app/Runner.h"

namespace app {

// Plays level `opts.level` headless: spawns its waves and rolls the chains,
// printing the chains once a second of game time, until a ball reaches the
// hole, every path is cleared or the frames run out.
int RunLevel(const Options& opts);

// After the first frame of a run: whether the level asked for (if any) is
// playing. When it is not, the reason is printed; the run then ends with 1.
bool LevelStarted(const Options& opts);

}  // namespace app
