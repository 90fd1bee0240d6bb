#pragma once
#include "app/Runner.h"

namespace app {

// Loads the scene a run starts in: level `opts.level`'s gameplay scene, or the start-up scene.
void EnterFirstScene(const Options& opts);

// Plays in a window at the display's rate with real time. Returns the exit code,
// or -1 when no window can be opened (the caller then runs headless).
int RunWindow(const Options& opts);

// Runs `opts.frames` frames offscreen at the fixed frame time (fewer when the world
// quits sooner) and writes the last one to `opts.screenshot` as a PNG.
int RunScreenshot(const Options& opts);

}  // namespace app
