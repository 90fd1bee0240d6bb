#pragma once
// Keeps an engine service's per-frame system registered in the current world.
// World::Reset replaces the world and drops its systems; the hook's token dies
// with them, so the next Ensure registers again in the new world.
#include <functional>
#include <memory>

#include "engine/World.h"

namespace engine {

class SystemHook {
public:
    // Registers `fn` in `phase` unless it already runs in the current world.
    // True when it registered now (a new world: the service resets its state).
    bool Ensure(Phase phase, std::function<void()> fn) {
        if (!token_.expired()) return false;
        auto token = std::make_shared<int>(0);
        token_ = token;
        World::Get().AddSystem(phase, [token, fn = std::move(fn)] { fn(); });
        return true;
    }
    bool Registered() const { return !token_.expired(); }

private:
    std::weak_ptr<int> token_;
};

}  // namespace engine
