// The chain's speed controls (stop, resume, slow-down and recovery, the
// backward booster, the rewind power) and the warning when the front nears the hole.
#include "chain/SphereController.h"

#include <algorithm>

#include "chain/GameState.h"
#include "chain/MonoUtils.h"
#include "core/Music.h"
#include "core/SoundManager.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "level/MainController.h"
#include "level/PowerOnBallsSO.h"

using engine::Vector3;

bool SphereController::IsDriving(Sphere* head) {
    Sphere* tail = head->GetTail();
    const float fromStart = tail->GetDistanceToBegin();
    if (tail->type == Sphere::Type::Pusher || fromStart < Sphere::SPACING) return true;
    // The wave links its next ball behind the path's last ball once that is 0.47 on, and the
    // ball takes its leader's speed: a segment stopped in that moment would never move again,
    // and its wave would wait for room for good.
    const SphereController* c = tail->controller.get();
    return c && c->placingWave_ && c->spheres.back() == tail && fromStart < Sphere::ROOM_FOR_ONE;
}

float SphereController::SlowDownFactorInForce() {
    MainController* main = MainController::instance.get();
    const bool slowPower = main && main->PowerOnBall_SlowActive;
    const bool nearHole = nearHoleNumber > 0;
    if (nearHole && slowPower) return std::min(slowDownFactor, PowerOnBallsSO::SLOW_FACTOR);
    if (nearHole) return slowDownFactor;
    if (slowPower) return PowerOnBallsSO::SLOW_FACTOR;
    return 0;
}

void SphereController::StopAll() {
    for (Sphere* s : spheres)
        s->speed = 0;
}

void SphereController::Resume() {
    for (Sphere* s : std::vector<Sphere*>(spheres)) {
        if (!s->IsHeader() || !IsDriving(s)) continue;
        DetermineRealSpeed(s);
        s->OnHeadChanged();
        if (s->Direction() == 1 && GameState::GetLastState() == GameState::State::Reversing) GameState::EndReversing();
    }
}

void SphereController::DetermineRealSpeed(Sphere* sphere) const {
    const float factor = SlowDownFactorInForce();
    if (factor <= 0)
        sphere->RecoverSpeed(defaultSpeed);
    else
        sphere->SlowDown(factor);
}

void SphereController::SlowDownSpheres(float customFactor) {
    speedBeforeSlowDown = defaultSpeed;
    for (Sphere* s : spheres) {
        if (!s->IsHeader() || !IsDriving(s)) continue;
        s->SlowDown(customFactor > 0 ? customFactor : slowDownFactor);
        s->OnHeadChanged();
    }
}

void SphereController::RecoverSpeedAfterSlowDown() {
    if (GameState::pauseByItem) return;
    for (Sphere* s : spheres) {
        if (!s->IsHeader() || !IsDriving(s)) continue;
        s->RecoverSpeed(speedBeforeSlowDown);
        s->OnHeadChanged();
    }
    for (Sphere* s : spheres)
        s->slowDownSpeed = 0;
}

void SphereController::BeginBackwarding(float customBackwardSpeed) {
    for (Sphere* s : spheres)
        if (s->IsHeader()) s->BeginBackwarding(customBackwardSpeed);
    for (Sphere* s : spheres)
        s->backwardingStatus = 0;
}

void SphereController::EndRunningBack(void (Sphere::*turnForward)()) {
    for (Sphere* s : spheres) {
        if (!s->IsHeader() || s->Direction() != -1) continue;
        (s->*turnForward)();
        // A driving head goes on at its proper speed, whatever it had before: stopped then, or
        // a head only since, it would stay at the path start for good with nothing to move it.
        if (IsDriving(s)) {
            DetermineRealSpeed(s);
            s->OnHeadChanged();
        }
    }
}

void SphereController::EndBackwarding() {
    EndRunningBack(&Sphere::EndBackwarding);
    for (Sphere* s : spheres)
        s->backwardingStatus = 1;
}

void SphereController::BeginBackwardingForPowerOnBalls(float customBackwardSpeed) {
    for (Sphere* s : spheres)
        if (s->IsHeader()) s->BeginBackwardingForPowerOnBalls(customBackwardSpeed);
}

void SphereController::EndBackwardingForPowerOnBalls() {
    EndRunningBack(&Sphere::EndBackwardingForPowerOnBalls);
    // A segment that a gap closing turned forward during the rewind still carries the flag, and
    // a flagged segment is never turned back at the path start: it would stay there for good.
    for (Sphere* s : spheres)
        s->rewindActive = false;
}

// --- the near-hole warning ---------------------------------------------------------

engine::Routine SphereController::UpdateSmokeHoleRoutine() {
    co_await engine::WaitForSeconds(2);
    while (true) {
        IUpdateSmokeHole();
        co_await engine::WaitForSeconds(0.3f);
    }
}

void SphereController::IUpdateSmokeHole() {
    if (spheres.empty() || spheres.front()->status == Sphere::Status::Rolling) return;
    const auto& wp = Waypoints();
    if (wp.empty()) return;
    const bool near = spheres.front()->GetDistanceToEnd() < HOLE_DISTANCE;
    MonoUtils* registry = MonoUtils::instance.get();
    if (near && !smokeHole) {
        const Vector3 hole = wp.back();
        const Vector3 at{hole.x, hole.y, hole.z - 0.4f};
        if (registry && registry->smokeHolePrefab) {
            smokeHole = engine::Instantiate(registry->smokeHolePrefab, at, engine::Quaternion::identity(), transform());
            if (smokeHole && registry->exclamationMarkPrefab)
                engine::Instantiate(registry->exclamationMarkPrefab, {at.x, at.y, at.z - 4},
                                    engine::Quaternion::identity(), smokeHole->transform());
        }
        if (!smokeHole) smokeHole = engine::GameObject::Create("SmokeHole", transform());
        SoundManager::PlaySound(Sounds::NEAR_HOLE_WARNING);
        if (nearHoleNumber == 0) {
            if (registry)
                if (auto* glow = registry->nearHoleRedGlow.get()) glow->SetActive(true);
            if (Music::instance) Music::instance->CrossFadeToIntense();
            OnWarningHoleUpdated.Invoke(true);
        }
        if (MainController* main = MainController::instance.get()) main->SlowDownSpeed(-1, 0);
        ++nearHoleNumber;
    } else if (!near && smokeHole) {
        engine::Destroy(smokeHole.get());
        smokeHole.reset();
        if (--nearHoleNumber == 0) {
            if (registry)
                if (auto* glow = registry->nearHoleRedGlow.get()) glow->SetActive(false);
            if (Music::instance) Music::instance->CrossFadeToNormal();
            OnWarningHoleUpdated.Invoke(false);
            if (MainController* main = MainController::instance.get()) main->RecoverSpeedAfterSlowDown();
        }
    }
}
