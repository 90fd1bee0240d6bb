#pragma once
// What draws the world and the interface each frame. Headless runs have none.
namespace engine::render {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws the current scene: the world through the main camera, then the canvases.
    virtual void DrawFrame() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

}  // namespace engine::render
