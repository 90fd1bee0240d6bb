#pragma once
// Turns the window's events into the engine's input: mouse (and touch, which SDL
// reports as the mouse) into pointer events, keys into key input, closing the
// window into the quit path, minimising into a pause.
namespace engine {
class World;
}

namespace engine::render {

class SdlEvents {
public:
    // Drains SDL's event queue. Coordinates arrive in the renderer's logical pixels,
    // top down; `screenHeight` turns them into screen points, bottom up.
    static void Pump(World& world, int screenHeight);
};

}  // namespace engine::render
