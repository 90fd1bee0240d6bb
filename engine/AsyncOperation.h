#pragma once
// A scene load running in the background: its progress grows from 0 to 1 over a
// few frames, and the scene replaces the current one at the end of the frame in
// which the load completes (isDone from then on).
namespace engine {

class AsyncOperation {
public:
    // Frames a background load takes; the builders are quick, so a loading bar
    // would otherwise never be seen moving.
    static constexpr int LOAD_FRAMES = 12;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class World;
    int framesRun_ = 0;
    float progress_ = 0;
    bool done_ = false;
};

}  // namespace engine
