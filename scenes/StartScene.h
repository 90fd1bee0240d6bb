#pragma once
// The start-up scene (build index 0): the long-lived managers, the start-up
// controller with its loading text, the remote test message and the
// no-internet popup whose retry reloads the scene.
namespace scenes {

void RegisterStartScene();
void BuildStartScene();

}  // namespace scenes
