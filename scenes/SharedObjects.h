#pragma once
// The templates of the objects every scene shares: the long-lived object with the
// scene controller and its transition, the screen fader and the notification
// manager; and the game's notification permission popup.
namespace scenes {

inline constexpr const char* SHARED_OBJECT_TEMPLATE = "Game/DonotDestroyOnLoad";

void RegisterSharedTemplates();
// Makes the shared long-lived object unless it exists already.
void EnsureSharedObject();

}  // namespace scenes
