#pragma once
// The drawing backend of the running game: set once by the program (the window or
// an offscreen surface), drawn in the draw phase of every frame. None: headless.
#include "engine/render/RenderBackend.h"

namespace engine::render {

class Graphics {
public:
    // Draws with `backend` from the next frame on (in the current world); null stops drawing.
    static void SetBackend(RenderBackend* backend);
    static RenderBackend* backend() { return backend_; }

private:
    static inline RenderBackend* backend_ = nullptr;
};

}  // namespace engine::render
