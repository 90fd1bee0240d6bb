#pragma once
// Posting work to the main thread from SDK and download threads: it runs at the
// start of the next frame.
#include <functional>

namespace engine {
void PostToMainThread(std::function<void()> fn);
}
