// A segment head's speed under the level's effects: slow-down and recovery,
// the backward booster, the rewind power, and eased speed-ups.
#include "chain/Sphere.h"

#include "chain/SphereController.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {
// Both SlowDown and RecoverSpeed put this into secondsToReachDefaultSpeed, replacing any longer
// time that SpeedUp had set.
constexpr float SETTLE_AFTER_CHANGE = 0.2f;
constexpr float SPEED_UP_TIME = 0.25f;
}  // namespace

// The slowed speed is taken from the default speed, not the current one, so repeated calls don't
// compound. With a default of 4 and a factor of 0.5, slowDownSpeed is 2: a head at 1 is lifted to
// 2 here, while one at 4 keeps its speed.
void Sphere::SlowDown(float factor) {
    SphereController* c = controller.get();
    const float base = c ? c->defaultSpeed : speed;
    if (speed == 0) speed = base;
    slowDownSpeed = base * factor;
    if (speed < slowDownSpeed) speed = slowDownSpeed;
    secondsToReachDefaultSpeed = SETTLE_AFTER_CHANGE;
}

// Zero means "back to the default speed" and applies in both directions; another value is ignored
// unless the head runs forward.
void Sphere::RecoverSpeed(float recoverSpeed) {
    if (Direction() == 1) speed = recoverSpeed;
    if (recoverSpeed == 0)
        if (SphereController* c = controller.get()) speed = c->defaultSpeed;
    slowDownSpeed = 0;
    secondsToReachDefaultSpeed = SETTLE_AFTER_CHANGE;
}

// Speed and direction are both set before OnHeadChanged, so it meets the new state. A custom speed
// of zero or less selects BACKWARD_SPEED.
void Sphere::BeginBackwarding(float customBackwardSpeed) {
    speedBeforeBackwarding = speed;
    speed = temporaryCustomBackwardSpeed = customBackwardSpeed > 0 ? customBackwardSpeed : BACKWARD_SPEED;
    SetDirection(-1);
    OnHeadChanged();
    backwardingStatus = 0;
}

void Sphere::EndBackwarding() {
    SphereController* c = controller.get();
    // The saved speed only tells whether the head was standing still. Saved 3 with a default of 5
    // gives 5; saved 0 stays 0.
    speed = speedBeforeBackwarding == 0 || !c ? 0 : c->defaultSpeed;
    engine::Log::Info("[dirn] VRACAM DIRECTION NA 1");
    SetDirection(1);
    OnHeadChanged();
    backwardingStatus = 1;
}

// Marked by rewindActive instead of backwardingStatus, but it shares speedBeforeBackwarding with
// BeginBackwarding, so that field belongs to whichever began last.
void Sphere::BeginBackwardingForPowerOnBalls(float customBackwardSpeed) {
    rewindActive = true;
    speedBeforeBackwarding = speed;
    speed = customBackwardSpeed > 0 ? customBackwardSpeed : BACKWARD_SPEED;
    SetDirection(-1);
    OnHeadChanged();
}

void Sphere::EndBackwardingForPowerOnBalls() {
    SphereController* c = controller.get();
    rewindActive = false;
    speed = speedBeforeBackwarding == 0 || !c ? 0 : c->defaultSpeed;
    engine::Log::Info("[dirn] VRACAM DIRECTION NA 1");
    SetDirection(1);
    OnHeadChanged();
}

void Sphere::SpeedUp(float manualSpeed, float time) {
    secondsToReachDefaultSpeed = time;
    StartCoroutine(SpeedUpRoutine(manualSpeed));
}

engine::Routine Sphere::SpeedUpRoutine(float target) {
    const float from = speed;
    for (float t = 0; t < SPEED_UP_TIME;) {
        co_await engine::WaitForNextFrame{};
        t += engine::Time::deltaTime();
        // The cap makes the last step land exactly on the target even when a frame overshoots.
        // From 2 to 6, t = 0.125 gives 4.
        speed = from + (target - from) * std::min(t / SPEED_UP_TIME, 1.0f);
        OnHeadChanged();
    }
}

void Sphere::CheckVisibilityAfterBackwarding(engine::Vector3 fixedPosition, std::function<void()> action) {
    StartCoroutine(WatchPosition(fixedPosition, std::move(action)));
}

// Both parameters are taken by value because the coroutine outlives the call that started it.
engine::Routine Sphere::WatchPosition(engine::Vector3 fixedPosition, std::function<void()> action) {
    co_await engine::WaitUntil([this, fixedPosition] { return Position() != fixedPosition; });
    if (action) action();
}
