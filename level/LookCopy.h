#pragma once
// A copy of what an object looks like: its transform, and the sprites, images
// and texts on it and on its children, with no behaviour. The goal display flies
// such copies of counted balls and of its slots.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace look_copy {

// Made under `parent` at the original's world place and scale. A sprite copy
// draws on the "UI" sorting layer when `inFront` is set.
engine::GameObject* Copy(engine::GameObject* original, engine::Transform* parent, bool inFront);

}  // namespace look_copy
