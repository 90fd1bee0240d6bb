#pragma once
// Templates ("prefabs"): builder functions registered by resource path and
// instantiated under a parent. A Prefab field holds one by path.
#include <functional>
#include <string>

#include "engine/GameObject.h"

namespace engine {

class Templates {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;
    static void Register(const std::string& path, Builder builder);
    static bool Exists(const std::string& path);
    static void Clear();
    // Builds a copy; its callbacks run once it is whole. Logs and returns null for an unknown path.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    static GameObject* Instantiate(const std::string& path, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
};

struct Prefab {
    std::string path;
    Templates::Builder builder;  // a template of its own, when it has no path
    explicit operator bool() const { return !path.empty() || builder; }
};

GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

}  // namespace engine
