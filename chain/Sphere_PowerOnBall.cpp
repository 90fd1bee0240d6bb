// The power-ball overlay a ball carries: shown for DURATION_BEFORE_BLINK
// seconds, then blinking for BLINK_DURATION more, then gone with its power.
// A ball destroyed while it carries the overlay sets the power off.
#include "chain/Sphere.h"

#include "chain/SphereController.h"
#include "core/SoundManager.h"
#include "core/Timer.h"
#include "engine/Animator.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "level/PowerOnBallsSO.h"

namespace {

// Lifts are subtracted from z: a ball at z 0 carries its overlay at -0.255.
constexpr float OVERLAY_LIFT = 0.255f;
constexpr float BLAST_LIFT = 5;
constexpr float BLAST_TIME = 1.15f;

void PlayOnFirstChild(engine::GameObject* overlay, const std::string& state) {
    // The bare object made for a kind without a template has no child to animate.
    if (!overlay || overlay->transform()->childCount() == 0) return;
    if (auto* anim = overlay->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>())
        anim->Play(state);
}

}  // namespace

void Sphere::ApplyPowerOnBall(const PowerOnBallsSO* powerOnBallSO) {
    if (!powerOnBallSO) return;
    activePowerOnBallSO = powerOnBallSO;
    const engine::Vector3 p = Position();
    // The overlay hangs under the chain's transform, not the ball's, so destroying the ball does
    // not take it along.
    engine::Transform* under = controller ? controller->transform() : nullptr;
    engine::GameObject* overlay = nullptr;
    if (powerOnBallSO->powerOnBallPrefab)
        overlay = engine::Instantiate(powerOnBallSO->powerOnBallPrefab, {p.x, p.y, p.z - OVERLAY_LIFT},
                                      engine::Quaternion::identity(), under);
    // A kind without its template still carries its power; it only shows nothing.
    if (!overlay) overlay = engine::GameObject::Create("PowerOnBall", under);
    overlay->transform()->SetPosition({p.x, p.y, p.z - OVERLAY_LIFT});
    overlay->transform()->SetLocalScale(engine::Vector3::one());
    activePowerOnBallObj = overlay;
    // Stops an earlier countdown from ending the new overlay too soon.
    Timer::Cancel(this, powerOnBallTimer_);
    powerOnBallTimer_ = Timer::Schedule(this, PowerOnBallsSO::DURATION_BEFORE_BLINK, [this] { PowerOnBallStartBlinking(); });
    SoundManager::PlaySound(Sounds::POWER_ON_BALLS_SPAWN);
}

void Sphere::PowerOnBallStartBlinking() {
    engine::GameObject* overlay = activePowerOnBallObj.get();
    if (!overlay) return;
    PlayOnFirstChild(overlay, "Pulsing");
    // Stored in the same handle as the first stage, so one Cancel stops whichever stage is
    // pending.
    powerOnBallTimer_ = Timer::Schedule(this, PowerOnBallsSO::BLINK_DURATION, [this] { PowerOnBallDestroy(0); });
}

// Takes the power away without setting it off. The delay applies to the overlay object only; the
// ball loses its power at once.
void Sphere::PowerOnBallDestroy(float delay) {
    Timer::Cancel(this, powerOnBallTimer_);
    if (engine::GameObject* overlay = activePowerOnBallObj.get()) engine::Destroy(overlay, delay);
    activePowerOnBallObj.reset();
    activePowerOnBallSO = nullptr;
}

// Called by MyDestroy while the ball is not yet marked Destroyed. Both fields are copied and
// cleared before ExecuteEffect, so if the effect removes this same ball again, the power does not
// fire twice.
void Sphere::FirePowerOnBall() {
    engine::GameObject* overlay = activePowerOnBallObj.get();
    const PowerOnBallsSO* power = activePowerOnBallSO;
    if (!overlay && !power) return;
    Timer::Cancel(this, powerOnBallTimer_);
    activePowerOnBallObj.reset();
    activePowerOnBallSO = nullptr;
    if (overlay) {
        PlayOnFirstChild(overlay, "Activated");
        // Moved 5 along negative z for the blast, then kept for BLAST_TIME so the animation can
        // show.
        overlay->transform()->Translate({0, 0, -BLAST_LIFT});
        engine::Destroy(overlay, BLAST_TIME);
    }
    if (power) power->ExecuteEffect();
}
