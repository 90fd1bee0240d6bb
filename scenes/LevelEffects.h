#pragma once
// The level's chain-wide effects as the player sees them: the power-ball
// overlays, the freeze, the compliments, the camera's shake and the dragon power
// bar with its trails. Programmer art: shapes, texts and a look component that
// draws what each animation state means.
#include "engine/Behaviour.h"
#include "engine/Math.h"

class MainController;
class MonoUtils;
class BallShooter;
namespace engine {
class GameObject;
}

namespace scenes {

// Draws an effect's animation: the sprite's alpha and scale (or the camera's
// place) follow the state and time of the animator on the object or above it.
class EffectLook : public engine::Behaviour {
public:
    enum class Kind { PowerBall, Freeze, CameraShake, Compliment };
    Kind kind = Kind::PowerBall;
    // A compliment shows this long, then switches itself off.
    static constexpr float COMPLIMENT_SECONDS = 1.1f;

    void OnEnable() override;
    void LateUpdate() override;

private:
    void ShakeCamera();
    void ShowCompliment();
    engine::Vector3 rest_;
    bool restTaken_ = false;
    float shown_ = 0;
};

// Registers the power-ball overlays and the dragon bar's trails by path.
void RegisterLevelEffectTemplates();
// Builds the level's effect objects and hands them to the level controller, the
// registry and the cannon.
void AddLevelEffects(engine::GameObject* camera, MainController& main, MonoUtils& registry, BallShooter& cannon);

}  // namespace scenes
