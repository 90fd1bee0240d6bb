#pragma once
// The boss's template: the stone golem as programmer art.
namespace scenes {

inline constexpr const char* STONE_GOLEM_TEMPLATE = "Game/Boss/StoneGolem";
// Its trigger's reach: the levels keep their paths this far and more from where it stands.
inline constexpr float STONE_GOLEM_RADIUS = 0.75f;

void RegisterBossTemplates();

}  // namespace scenes
