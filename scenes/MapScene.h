#pragma once
// The map scene "Map" (build index 1): its screens and popups, the header, the
// level button that opens the level-start popup, and the map-entry chain.
namespace engine {
class Transform;
}

namespace scenes {

inline constexpr const char* MAP_SCENE = "Map";
inline constexpr int MAP_SCENE_BUILD_INDEX = 1;

void RegisterMapScene();
void BuildMapScene();
// The map-entry chain and its steps: the tutorial and the two permission steps.
void BuildMapEntryChain(engine::Transform* popupsHolder);

}  // namespace scenes
