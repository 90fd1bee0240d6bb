#pragma once
// Runs the world offscreen for a screenshot: only the last frame is drawn, since
// what the earlier ones show is never seen.
namespace engine {
class World;
}

namespace engine::render {

class SdlRenderer;

class FrameCapture {
public:
    // Steps up to `frames` frames of `frameTime`, drawing the last into `renderer`.
    // A world that quits sooner is drawn as it stopped, so the picture is never
    // an empty surface. Returns the frames actually run.
    static int Run(World& world, SdlRenderer& renderer, int frames, double frameTime);
};

}  // namespace engine::render
