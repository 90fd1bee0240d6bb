/*
 * Pops a grass ball with its effects and keeps it upright whatever the roll speed.
 */
#include "chain/Sphere_Grass.h"

#include "chain/SpecialBalls.h"
#include "core/SoundManager.h"

void Sphere_Grass::DestroyGrass() {
    if (status == Status::Destroyed) return;
    special_balls::PlayState(animator.get(), "Explode");
    SoundManager::PlaySound(Sounds::BUBBLE_BALL_ACTIVATE);
    special_balls::PlayHaptic(special_balls::Haptic::MediumImpact);
    special_balls::DetachAndDestroy(explosionParticle, 2);
    // Must precede MyDestroy, which takes its fading branch only for an Exploding ball.
    BeginExploding();
    MyDestroy(false, true, true, 0);
}

void Sphere_Grass::UpdateRotation(float /*rollSpeed*/) {
    special_balls::KeepUpright(transform());
}
