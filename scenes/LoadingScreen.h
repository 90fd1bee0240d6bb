#pragma once
// "LoadingScene": a progress bar while the next scene loads in the background.
namespace scenes {

inline constexpr int LOADING_SCENE_BUILD_INDEX = 3;

void RegisterLoadingScene();
void BuildLoadingScene();

}  // namespace scenes
