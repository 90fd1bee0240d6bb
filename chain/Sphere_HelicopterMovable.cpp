/*
 * Adds the helicopter's own effects to the seeker's flight: take-off starts the activation sound
 * and rearranges the spheres, and detonation stops that sound before playing the destroy sound.
 */
#include "chain/Sphere_HelicopterMovable.h"

#include "chain/SpecialBalls.h"
#include "core/SoundManager.h"
#include "level/MainController.h"

void Sphere_HelicopterMovable::OnTakeOff() {
    special_balls::PlayState(animator.get(), "Activation");
    if (engine::SortingGroup* g = sortingGroup.get()) g->sortingOrder = 4;
    SoundManager::PlaySound(Sounds::HELICOPTER_ACTIVATION);
    if (MainController* main = MainController::instance.get()) main->ArrangeAllSpheres(true);
}

void Sphere_HelicopterMovable::OnDetonate() {
    SoundManager::StopSound(Sounds::HELICOPTER_ACTIVATION);
    SoundManager::PlaySound(Sounds::SPINNER_DESTROY);
}
