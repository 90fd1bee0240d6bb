#pragma once
// The gameplay scene "Main" (build index 2): the camera, the paths, the chain's
// template registry, the cannon and the level controller that loads the level.
namespace scenes {

inline constexpr const char* MAIN_SCENE = "Main";
inline constexpr int MAIN_SCENE_BUILD_INDEX = 2;

void RegisterMainScene();
// The scene's objects; the level controller puts the chains on the paths when it starts.
void BuildMainScene();

}  // namespace scenes
