#pragma once
// Registers the game's scenes and templates with the engine.
namespace scenes {

inline constexpr const char* START_SCENE = "StartScene";

void RegisterAll();

}  // namespace scenes
