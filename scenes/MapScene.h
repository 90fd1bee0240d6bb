#pragma once
// The map scene "Map" (build index 1). A placeholder until the map is built: its
// name, the level it would open and a button that opens it.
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
