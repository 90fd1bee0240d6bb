/*
 * Sets off the blast and takes the ball out of its chain afterwards. Activate starts the
 * animation, sound, growing blast and particles together, then RemoveLater waits before switching
 * the blast off and removing the ball.
 */
#include "chain/Sphere_TNT.h"

#include "chain/SpecialBalls.h"
#include "core/SoundManager.h"
#include "engine/Tween.h"
#include "level/MainController.h"

void Sphere_TNT::Activate() {
    // Set off once: a second blast reaching it while it goes would remove it twice.
    if (fired_ || status == Status::Destroyed) return;
    fired_ = true;
    special_balls::PlayState(animator.get(), "Explode");
    SoundManager::PlaySound(Sounds::TNT_ACTIVATION);
    if (engine::GameObject* blast = activationCollider.get()) {
        blast->SetActive(true);
        engine::Transform* t = blast->transform();
        const float radius = explosionRadius;
        engine::Tweens::To(t, BLAST_TIME, [t, radius](float p) {
            // The scale runs from 0.01 up to the radius: with 15, halfway through it is 7.505.
            const float s = 0.01f + (radius - 0.01f) * p;
            t->SetLocalScale({s, s, s});
        });
    }
    if (MainController* main = MainController::instance.get()) main->CameraShake(4);
    special_balls::PlayHaptic(special_balls::Haptic::HeavyImpact);
    // Detached because the particles outlast the ball, which goes after REMOVAL_DELAY.
    special_balls::DetachAndDestroy(explosionParticle, 1.5f);
    StartCoroutine(RemoveLater());
}

engine::Routine Sphere_TNT::RemoveLater() {
    co_await engine::WaitForSeconds(REMOVAL_DELAY);
    // Something else may have destroyed the ball during the wait.
    if (status == Status::Destroyed) co_return;
    IsDestroyed = true;
    if (engine::GameObject* blast = activationCollider.get()) blast->SetActive(false);
    MyDestroy(true, false, false, 0);
    RecheckChain();
}
