#pragma once
// The chain's templates: every ball kind and colour, the overlays and the
// effects, registered by path, and the registry that points at them.
#include <string>

#include "chain/Sphere.h"

class MonoUtils;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

// Registers every chain template with engine::Templates.
void RegisterChainTemplates();
// Points a registry at the registered templates, as the scene's editor did.
void FillChainRegistry(MonoUtils& registry);

// A ball template's object: tagged "Sphere", with its collider and its look.
engine::GameObject* NewBallObject(engine::Transform* parent, const std::string& name);
// The template values every ball kind starts from.
void SetUpBall(Sphere& ball, Sphere::Type type);

template <class T = Sphere>
T* NewBall(engine::Transform* parent, const std::string& name, Sphere::Type type) {
    engine::GameObject* go = NewBallObject(parent, name);
    T* ball = go->AddComponent<T>();
    SetUpBall(*ball, type);
    return ball;
}

}  // namespace scenes
