/*
 * Attaches the renderer just before the last step, so that step's draw phase paints the picture,
 * then detaches it.
 */
#include "engine/render/FrameCapture.h"

#include "engine/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlRenderer.h"

namespace engine::render {

int FrameCapture::Run(World& world, SdlRenderer& renderer, int frames, double frameTime) {
    int run = 0;
    bool drawn = false;
    for (; run < frames && !world.QuitRequested(); ++run) {
        if (run == frames - 1) {
            Graphics::SetBackend(&renderer);
            drawn = true;
        }
        world.Step(frameTime);
    }
    Graphics::SetBackend(nullptr);
    // Reached when the world quit early or `frames` is below 1.
    if (!drawn) renderer.DrawFrame();
    return run;
}

}  // namespace engine::render
