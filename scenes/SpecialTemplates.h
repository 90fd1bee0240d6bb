#pragma once
// The special balls' templates and the objects they release (the flying fairy
// and helicopter, the baby dragon, the spinner's runner, the rocket's parts, the
// TNT's blast): programmer art in the style of the chain's templates.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

void RegisterSpecialTemplates();

engine::GameObject* FairyBall(engine::Transform* parent, int colour);
engine::GameObject* DiamondBall(engine::Transform* parent, int colour);
engine::GameObject* RescueBall(engine::Transform* parent);
engine::GameObject* GrassBall(engine::Transform* parent);
engine::GameObject* EggBall(engine::Transform* parent);
engine::GameObject* CandyBall(engine::Transform* parent);
engine::GameObject* SpinnerBall(engine::Transform* parent);
engine::GameObject* RocketBall(engine::Transform* parent);
engine::GameObject* HelicopterBall(engine::Transform* parent);
engine::GameObject* TntBall(engine::Transform* parent);
engine::GameObject* ColorBombShot(engine::Transform* parent);

}  // namespace scenes
