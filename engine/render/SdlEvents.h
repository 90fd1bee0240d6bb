#pragma once
// Turns the window's events into the engine's input: mouse (and touch, which SDL
// reports as the mouse) into pointer events, keys into key input, closing the
// window into the quit path, minimising into a pause (one OnApplicationPause per
// change: un-maximising also restores, and must not resume what never paused).
namespace engine {
class World;
}

namespace engine::render {

class SdlEvents {
public:
    // Drains SDL's event queue. Coordinates arrive in the renderer's logical pixels,
    // top down; `screenHeight` turns them into screen points, bottom up.
    void Pump(World& world, int screenHeight);
    // Minimised or hidden: the loop stops stepping the world until it is back.
    bool paused() const { return paused_; }

private:
    void SetPaused(World& world, bool paused);

    bool paused_ = false;
};

}  // namespace engine::render
