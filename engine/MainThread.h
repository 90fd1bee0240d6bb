#pragma once
// Posting work to the main thread from SDK and download threads: it runs at the
// start of the next frame.
#include <functional>
#include <vector>

namespace engine {
// Thread-safe; the queue outlives any one World.
void PostToMainThread(std::function<void()> fn);

namespace detail {
// The frame loop takes the queued callbacks, in posting order.
std::vector<std::function<void()>> TakeMainThreadQueue();
}  // namespace detail
}  // namespace engine
