#pragma once
// The scene's input switch: its "EventSystem" object, which the map-entry chain
// turns off while it runs and the tutorial turns back on.
namespace SceneInput {
inline constexpr const char* EVENT_SYSTEM = "EventSystem";
void SetEnabled(bool enabled);
// True when the scene has an active "EventSystem" (and false without one).
bool IsEnabled();
}  // namespace SceneInput
