/*
 * Keeps power balls upright whatever the roll speed, and reports the change to the chain's
 * controller.
 */
#include "chain/Sphere_WinStreakPower.h"

#include "chain/SpecialBalls.h"
#include "chain/SphereController.h"

void Sphere_WinStreakPower::UpdateRotation(float /*rollSpeed*/) {
    special_balls::KeepUpright(transform());
}

void Sphere_WinStreakPower::RecheckChain() {
    if (SphereController* c = controller.get()) c->OnListSpheresChanged(this, 3);
}
