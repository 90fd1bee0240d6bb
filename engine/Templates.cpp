/*
 * Keeps builder functions by path and runs them to make objects under a given parent. The
 * Instantiate overloads end in Build, with a builder taken from the registry or straight from a
 * Prefab, whose own builder wins over its path. Build attaches and places the object before it
 * closes the batch, so the order of its steps matters.
 */
#include "engine/Templates.h"

#include <map>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {
std::map<std::string, Templates::Builder>& Registry() {
    static std::map<std::string, Templates::Builder> r;
    return r;
}

struct Placement {
    Vector3 position;
    Quaternion rotation;
};

// Builds inside a batch so that the copy wakes whole and already in place.
GameObject* Build(const Templates::Builder& builder, Transform* parent, const Placement* place) {
    World& w = World::Get();
    w.BeginBatch();
    GameObject* go = builder(parent);
    // A builder may leave its parent argument unused, and the object is then attached here.
    // Passing false keeps its local position, rotation and scale, so it moves along with the
    // parent.
    if (go && parent && go->transform()->parent() != parent) go->transform()->SetParent(parent, false);
    // This follows the parenting because SetRotation converts a world rotation to a local one
    // through the current parent.
    if (go && place) {
        go->transform()->SetPosition(place->position);
        go->transform()->SetRotation(place->rotation);
    }
    w.EndBatch();
    return go;
}

// The pointer leads into the registry's map: registering other paths leaves it valid, Clear does
// not.
const Templates::Builder* FindBuilder(const std::string& path) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        Log::Error(fmt::format("No template registered at '{}'", path));
        return nullptr;
    }
    return &it->second;
}
}  // namespace

// Registering a path again replaces its builder.
void Templates::Register(const std::string& path, Builder builder) { Registry()[path] = std::move(builder); }
bool Templates::Exists(const std::string& path) { return Registry().count(path) > 0; }
void Templates::Clear() { Registry().clear(); }

GameObject* Templates::Instantiate(const std::string& path, Transform* parent) {
    const Builder* b = FindBuilder(path);
    return b ? Build(*b, parent, nullptr) : nullptr;
}

GameObject* Templates::Instantiate(const std::string& path, Vector3 position, Quaternion rotation,
                                   Transform* parent) {
    const Builder* b = FindBuilder(path);
    Placement place{position, rotation};
    return b ? Build(*b, parent, &place) : nullptr;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    if (prefab.builder) return Build(prefab.builder, parent, nullptr);
    return Templates::Instantiate(prefab.path, parent);
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!prefab.builder) return Templates::Instantiate(prefab.path, position, rotation, parent);
    Placement place{position, rotation};
    return Build(prefab.builder, parent, &place);
}

}  // namespace engine
