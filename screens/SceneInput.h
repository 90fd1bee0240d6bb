#pragma once
// The scene's input switch: its "EventSystem" object, which the map-entry chain
// turns off while it runs and the tutorial turns back on.
namespace engine {
class GameObject;
}

namespace SceneInput {
inline constexpr const char* EVENT_SYSTEM = "EventSystem";
// The scene's "EventSystem" object, switched off or not; null without one.
engine::GameObject* EventSystemObject();
void SetEnabled(bool enabled);
// True when the scene has an active "EventSystem" (and false without one).
bool IsEnabled();
}  // namespace SceneInput
