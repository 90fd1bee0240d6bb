// The level controller's operations on every path, the watchdogs of a gap
// closing, and the scoring of shots and matches.
#include "level/MainController.h"

#include <fmt/format.h>

#include "chain/GameState.h"
#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "engine/Time.h"
#include "level/BallShooter.h"
#include "level/BoosterHelper_Spinner.h"
#include "level/PowerOnBallsSO.h"

namespace {

template <class Fn>
void EachChain(const std::vector<engine::Ref<SphereController>>& chains, Fn&& fn) {
    for (const auto& ref : chains)
        if (SphereController* c = ref.get()) fn(*c);
}

}  // namespace

void MainController::StopAllSpheres() {
    EachChain(spheresControllers, [](SphereController& c) { c.StopAll(); });
}

void MainController::ResumeAllSpheres() {
    EachChain(spheresControllers, [](SphereController& c) { c.Resume(); });
}

void MainController::ArrangeAllSpheres(bool isExploding) {
    EachChain(spheresControllers, [isExploding](SphereController& c) { c.ArrangeSpheres(isExploding); });
}

void MainController::SlowDownSpeed(float slowDownDuration, float slowDownFactor) {
    EachChain(spheresControllers,
              [slowDownFactor](SphereController& c) { c.SlowDownSpheres(slowDownFactor); });
    if (slowDownDuration != -1) StartCoroutine(RecoverAfter(slowDownDuration));
}

engine::Routine MainController::RecoverAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    RecoverSpeedAfterSlowDown();
}

void MainController::RecoverSpeedAfterSlowDown() {
    const bool slowPower = PowerOnBall_SlowActive;
    EachChain(spheresControllers, [slowPower](SphereController& c) {
        if (slowPower)
            c.SlowDownSpheres(PowerOnBallsSO::SLOW_FACTOR);
        else
            c.RecoverSpeedAfterSlowDown();
    });
}

void MainController::CheckGlobalReversing(float /*delay*/) {
    if (!GameState::IsReversing()) return;
    for (const auto& ref : spheresControllers) {
        SphereController* c = ref.get();
        if (!c) continue;
        // A reversal still in its pause has not started to run back: it is not over.
        if (c->ReversePending()) return;
        for (Sphere* s : c->spheres) {
            if (s->Direction() != -1) continue;
            if (s->speed != 0) return;  // still running back
            s->SetDirection(1);
        }
    }
    GameState::EndReversing();
    EachChain(spheresControllers, [](SphereController& c) { c.FixMovementAfterReversing(); });
}

void MainController::CheckForStuck(float /*delay*/) {
    EachChain(spheresControllers, [](SphereController& c) {
        for (Sphere* s : c.spheres) {
            if (!s->IsHeader() || s->Direction() != -1 ||
                s->GetDistanceToBegin() >= SphereController::STUCK_DISTANCE)
                continue;
            s->SetDirection(1);
            s->OnHeadChanged();
            GameState::EndReversing();
            break;
        }
    });
}

void MainController::ResolveDracaris() {
    if (BallShooter* cannon = BallShooter::instance.get()) cannon->UpdateBalls();
    if (!AtLeastOneSpinnerActivated()) ArrangeAllSpheres(true);
}

bool MainController::AtLeastOneSpinnerActivated() const {
    return BoosterHelper_Spinner::AtLeastOneSpinnerActivated();
}

void MainController::CameraShake(int /*strength*/) {
    // The camera's shake states come with the level's camera animations.
}

void MainController::OnCannonShoot() {
    if (lastShootTime > lastSuccessShootTime) numContinuousExplode = 0;
    lastShootTime = engine::Time::time();
    combo = 0;
}

void MainController::GiveCompliment(const std::vector<Sphere*>& explodedBalls) {
    lastSuccessShootTime = engine::Time::time();
    ++matchesInLevel;
    ++numContinuousExplode;
    ++combo;
    const int n = static_cast<int>(explodedBalls.size());
    const int s = numContinuousExplode;
    int bonus = 0;
    if (n == 5 || s == 5)
        bonus = 500;
    else if (n == 6 || s == 6)
        bonus = 1000;
    else if (n == 7 || s == 7)
        bonus = 2000;
    else if (n == 8 || s == 8)
        bonus = 4000;
    else if (n > 8 || s >= 9)
        bonus = 8000;
    if (bonus > 0 && n > 0) GiveCompliment(explodedBalls[n / 2]->Position(), bonus, false);
}
