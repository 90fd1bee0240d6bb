/*
 * Runs tweens as coroutines on an owner behaviour, handing each frame's value to the caller's
 * action. The public functions check the owner and action, then start one of three routines: a
 * general interpolation, a curve towards a moving target, or a repeated pulse. All three step a
 * progress value t from 0 towards 1 through Advance, wait a frame between steps, and finish on the
 * exact end value before calling onCompleted. The owner runs the coroutine, and the returned
 * handle is empty when the check fails.
 */
#include "core/CoroutineHelpers.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

using engine::Quaternion;
using engine::Routine;
using engine::Vector3;

namespace {
// A target destroyed this frame counts as gone already.
bool Gone(const engine::Ref<engine::Transform>& target) {
    return !target || target->gameObject()->IsDestroyPending();
}
}  // namespace

// Shared gate of the starters. When it refuses, the error is logged under the operation's name and
// neither the action nor onCompleted is called.
bool CoroutineHelpers::CanStart(const char* operation, engine::Behaviour* owner, bool hasAction) {
    if (owner && hasAction) return true;
    engine::Log::Error(fmt::format("[tween] {} needs an owner and an action", operation));
    return false;
}

float CoroutineHelpers::Advance(float t, float duration, bool realTime) {
    // A duration of 0 (or less) is done after one frame.
    if (duration <= 0) return 1;
    // Progress is the frame's share of the duration: a 0.5 s frame in a 2 s tween adds 0.25. The
    // result may pass 1, which ends the callers' loops.
    return t + (realTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime()) / duration;
}

// The curve leaves start, is pulled towards middle without generally touching it, and arrives at
// end. At t = 0.5 the weights are 0.25, 0.5 and 0.25, so (0,0), (1,2), (2,0) give (1,1).
Vector3 CoroutineHelpers::Bezier(Vector3 start, Vector3 middle, Vector3 end, float t) {
    return Vector3::QuadraticBezier(start, middle, end, t);
}

// Parameters are taken by value because the routine outlives the call that started it; references
// could dangle after the first wait.
template <class V>
Routine CoroutineHelpers::InterpolateCoroutine(std::function<V(float)> valueAt, V targetValue, float duration,
                                               float initialDelay, bool realTime, Action<V> action,
                                               Callback onCompleted) {
    // The delay runs on the same kind of clock as the tween, so a real-time tween also waits in
    // real time.
    if (initialDelay > 0) {
        if (realTime)
            co_await engine::WaitForSecondsRealtime(initialDelay);
        else
            co_await engine::WaitForSeconds(initialDelay);
    }
    // The first step hands out the start value at t = 0. With a duration of 0 that is the only
    // step, and the target follows one frame later.
    for (float t = 0; t < 1;) {
        action(valueAt(engine::Mathf::Clamp01(t)));
        t = Advance(t, duration, realTime);
        co_await engine::WaitForNextFrame{};
    }
    // The last step in the loop lies short of t = 1, so the target is delivered here, free of
    // rounding.
    action(targetValue);
    if (onCompleted) onCompleted();
}

// Common path of the fixed-target tweens: valueAt maps progress to a value, and the rest is the
// same for floats, vectors and rotations.
template <class V>
engine::Coroutine CoroutineHelpers::StartInterpolation(const char* operation, engine::Behaviour* owner,
                                                       std::function<V(float)> valueAt, V targetValue,
                                                       float duration, float initialDelay, bool realTime,
                                                       Action<V> action, Callback onCompleted) {
    if (!CanStart(operation, owner, static_cast<bool>(action))) return {};
    return owner->StartCoroutine(InterpolateCoroutine<V>(std::move(valueAt), targetValue, duration,
                                                         initialDelay, realTime, std::move(action),
                                                         std::move(onCompleted)));
}

engine::Coroutine CoroutineHelpers::LerpFloat(engine::Behaviour* owner, float startValue, float targetValue,
                                              float duration, Action<float> action, float initialDelay,
                                              Callback onCompleted) {
    // Captures copies, since the function is called long after this one has returned.
    auto at = [startValue, targetValue](float t) { return engine::Mathf::Lerp(startValue, targetValue, t); };
    return StartInterpolation<float>("LerpFloat", owner, at, targetValue, duration, initialDelay, false,
                                     std::move(action), std::move(onCompleted));
}

// Same as LerpFloat but on unscaled time, so it keeps moving while the game's time scale is 0.
engine::Coroutine CoroutineHelpers::LerpFloatRealtime(engine::Behaviour* owner, float startValue,
                                                      float targetValue, float duration, Action<float> action,
                                                      float initialDelay, Callback onCompleted) {
    auto at = [startValue, targetValue](float t) { return engine::Mathf::Lerp(startValue, targetValue, t); };
    return StartInterpolation<float>("LerpFloatRealtime", owner, at, targetValue, duration, initialDelay,
                                     true, std::move(action), std::move(onCompleted));
}

engine::Coroutine CoroutineHelpers::LerpVector3(engine::Behaviour* owner, Vector3 startValue,
                                                Vector3 targetValue, float duration, Action<Vector3> action,
                                                float initialDelay, Callback onCompleted) {
    auto at = [startValue, targetValue](float t) { return Vector3::Lerp(startValue, targetValue, t); };
    return StartInterpolation<Vector3>("LerpVector3", owner, at, targetValue, duration, initialDelay, false,
                                       std::move(action), std::move(onCompleted));
}

engine::Coroutine CoroutineHelpers::SlerpQuaternion(engine::Behaviour* owner, Quaternion startValue,
                                                    Quaternion targetValue, float duration,
                                                    Action<Quaternion> action, float initialDelay,
                                                    Callback onCompleted) {
    auto at = [startValue, targetValue](float t) { return Quaternion::Slerp(startValue, targetValue, t); };
    return StartInterpolation<Quaternion>("SlerpQuaternion", owner, at, targetValue, duration, initialDelay,
                                          false, std::move(action), std::move(onCompleted));
}

// Has no delay parameter and passes 0, so the first step is not preceded by a wait.
engine::Coroutine CoroutineHelpers::MoveBezier(engine::Behaviour* owner, Vector3 startValue,
                                               Vector3 targetValue, Vector3 middlePoint, float duration,
                                               Action<Vector3> action, Callback onCompleted) {
    auto at = [startValue, targetValue, middlePoint](float t) {
        return Bezier(startValue, middlePoint, targetValue, t);
    };
    return StartInterpolation<Vector3>("MoveBezier", owner, at, targetValue, duration, 0, false,
                                       std::move(action), std::move(onCompleted));
}

// The target is held through a Ref, so the routine can notice that it was destroyed in mid-flight.
engine::Coroutine CoroutineHelpers::MoveBezierFollowObject(engine::Behaviour* owner, Vector3 startValue,
                                                           engine::Transform* target, Vector3 middlePoint,
                                                           float duration, Action<Vector3> action,
                                                           Callback onCompleted) {
    if (!CanStart("MoveBezierFollowObject", owner, static_cast<bool>(action))) return {};
    return owner->StartCoroutine(FollowCoroutine(startValue, engine::Ref<engine::Transform>(target),
                                                 middlePoint, duration, std::move(action),
                                                 std::move(onCompleted)));
}

Routine CoroutineHelpers::FollowCoroutine(Vector3 startValue, engine::Ref<engine::Transform> target,
                                          Vector3 middlePoint, float duration, Action<Vector3> action,
                                          Callback onCompleted) {
    for (float t = 0; t < 1;) {
        // Checked anew after every wait. A missing target ends the flight early but still calls
        // onCompleted, so a caller waiting for it is not left hanging; a null target ends it
        // before any action.
        if (Gone(target)) {
            if (onCompleted) onCompleted();
            co_return;
        }
        // The end point is read each frame while start and middle stay fixed, so the curve bends
        // after a moving target.
        action(Bezier(startValue, middlePoint, target->position(), engine::Mathf::Clamp01(t)));
        t = Advance(t, duration, false);
        co_await engine::WaitForNextFrame{};
    }
    // The target may have gone during the last wait, so it is tested again before its position is
    // read.
    if (!Gone(target)) action(target->position());
    if (onCompleted) onCompleted();
}

engine::Coroutine CoroutineHelpers::ScalePulseUp(engine::Behaviour* owner, Vector3 startValue,
                                                 Vector3 targetValue, float duration, int numberOfIterations,
                                                 Action<Vector3> action, Callback onCompleted) {
    if (!CanStart("ScalePulseUp", owner, static_cast<bool>(action))) return {};
    return owner->StartCoroutine(ScalePulseCoroutine(startValue, targetValue, duration, numberOfIterations,
                                                     std::move(action), std::move(onCompleted)));
}

Routine CoroutineHelpers::ScalePulseCoroutine(Vector3 startValue, Vector3 targetValue, float duration,
                                              int numberOfIterations, Action<Vector3> action,
                                              Callback onCompleted) {
    for (; numberOfIterations > 0; --numberOfIterations) {
        for (int half = 0; half < 2; ++half) {
            Vector3 from = half == 0 ? startValue : targetValue;
            Vector3 to = half == 0 ? targetValue : startValue;
            for (float t = 0; t < 1;) {
                action(Vector3::Lerp(from, to, t));
                t = Advance(t, duration, false);
                co_await engine::WaitForNextFrame{};
            }
            // Lands each half exactly on its end, which is where the next half begins.
            action(to);
        }
        // The rest uses real time while the halves use game time, and it also follows the last
        // pulse, so onCompleted comes one duration after the motion stops.
        co_await engine::WaitForSecondsRealtime(duration);
    }
    if (onCompleted) onCompleted();
}
