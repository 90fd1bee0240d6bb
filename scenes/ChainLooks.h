#pragma once
// The programmer art of the gameplay scene: sprites, sorting and effects given to
// the chain's templates, the paths drawn as lines with their holes, and a simple
// cannon. Balls sort in "Default" at order 0 (their overlays nearer the camera),
// shadows below them, the track on "Background".
class BallShooter;
namespace engine {
class GameObject;
struct Color;
}  // namespace engine

namespace scenes {

inline constexpr int SHADOW_ORDER = -1;
inline constexpr int BALL_ORDER = 0;

// A ball template: its sprite follows its kind (SphereSkin).
void DressBall(engine::GameObject* ball);
// The star a fairy ball carries over its colour.
void DressFairyMark(engine::GameObject* ball);
void DressShadow(engine::GameObject* shadow);
void DressIceCover(engine::GameObject* cover);
void DressGlow(engine::GameObject* glow);
// A one-shot burst of particles.
void DressBurst(engine::GameObject* effect, const engine::Color& colour, int count, float speed);
// A slow, lasting puff (the smoke over a hole in danger).
void DressSmoke(engine::GameObject* effect);
void DressExclamation(engine::GameObject* mark);
// The paths object draws its paths and holes (PathView).
void DressPaths(engine::GameObject* paths);
// The cannon under its root: the character (base and barrel), the two slot anchors,
// the collider that takes presses, and the arrival effect.
void DressCannon(engine::GameObject* shooter, BallShooter& cannon);
// The volume around the play area that ends shots leaving it.
void AddPlayAreaBound(engine::GameObject* camera);

}  // namespace scenes
