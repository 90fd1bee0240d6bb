#include "engine/MainThread.h"

#include "engine/World.h"

namespace engine {
void PostToMainThread(std::function<void()> fn) { World::Get().PostToMainThread(std::move(fn)); }
}  // namespace engine
