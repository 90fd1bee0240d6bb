#include "level/BallShooter.h"

void BallShooter::Awake() {
    instance = this;
}

void BallShooter::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void BallShooter::SetUp(const Attacks& /*attacks*/) {
    ++setUpCount;
}

void BallShooter::UpdateBalls() {
    ++updateBallsCount;
}

void BallShooter::ShowDragon() {
    if (dragonShown) return;
    dragonShown = true;
    OnDragonShow.Invoke();
}

void BallShooter::ForceDisableShot() {
    shotDisabled = true;
}
