#pragma once
// Frame-driven interpolations run as routines of an owner. Each reports its start
// value at once (or right after the initial delay), one value per frame after
// that, and exactly its target value last, then calls onCompleted when given.
// Like every routine they die, without a callback, with their owner's object.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

class CoroutineHelpers {
public:
    template <class V>
    using Action = std::function<void(V)>;
    using Callback = std::function<void()>;

    static engine::Coroutine LerpFloat(engine::Behaviour* owner, float startValue, float targetValue,
                                       float duration, Action<float> action, float initialDelay = 0,
                                       Callback onCompleted = {});
    // Delay and progress in real time, so it also runs while play is paused.
    static engine::Coroutine LerpFloatRealtime(engine::Behaviour* owner, float startValue, float targetValue,
                                               float duration, Action<float> action, float initialDelay = 0,
                                               Callback onCompleted = {});
    static engine::Coroutine LerpVector3(engine::Behaviour* owner, engine::Vector3 startValue,
                                         engine::Vector3 targetValue, float duration,
                                         Action<engine::Vector3> action, float initialDelay = 0,
                                         Callback onCompleted = {});
    static engine::Coroutine SlerpQuaternion(engine::Behaviour* owner, engine::Quaternion startValue,
                                             engine::Quaternion targetValue, float duration,
                                             Action<engine::Quaternion> action, float initialDelay = 0,
                                             Callback onCompleted = {});
    // Along the quadratic Bezier curve from start to target with middlePoint as control point.
    static engine::Coroutine MoveBezier(engine::Behaviour* owner, engine::Vector3 startValue,
                                        engine::Vector3 targetValue, engine::Vector3 middlePoint,
                                        float duration, Action<engine::Vector3> action,
                                        Callback onCompleted = {});
    // As MoveBezier towards where `target` is on each frame. When the target is
    // destroyed on the way, nothing more is reported and onCompleted is still called.
    static engine::Coroutine MoveBezierFollowObject(engine::Behaviour* owner, engine::Vector3 startValue,
                                                    engine::Transform* target, engine::Vector3 middlePoint,
                                                    float duration, Action<engine::Vector3> action,
                                                    Callback onCompleted = {});
    // Up from start to target and back down, each over `duration` of game time,
    // then a pause of `duration` in real time; as many times as asked.
    static engine::Coroutine ScalePulseUp(engine::Behaviour* owner, engine::Vector3 startValue,
                                          engine::Vector3 targetValue, float duration, int numberOfIterations,
                                          Action<engine::Vector3> action, Callback onCompleted = {});

    static engine::Vector3 Bezier(engine::Vector3 start, engine::Vector3 middle, engine::Vector3 end,
                                  float t);

private:
    template <class V>
    static engine::Routine InterpolateCoroutine(std::function<V(float)> valueAt, V targetValue,
                                                float duration, float initialDelay, bool realTime,
                                                Action<V> action, Callback onCompleted);
    static engine::Routine FollowCoroutine(engine::Vector3 startValue, engine::Ref<engine::Transform> target,
                                           engine::Vector3 middlePoint, float duration,
                                           Action<engine::Vector3> action, Callback onCompleted);
    static engine::Routine ScalePulseCoroutine(engine::Vector3 startValue, engine::Vector3 targetValue,
                                               float duration, int numberOfIterations,
                                               Action<engine::Vector3> action, Callback onCompleted);
    template <class V>
    static engine::Coroutine StartInterpolation(const char* operation, engine::Behaviour* owner,
                                                std::function<V(float)> valueAt, V targetValue,
                                                float duration, float initialDelay, bool realTime,
                                                Action<V> action, Callback onCompleted);
    static bool CanStart(const char* operation, engine::Behaviour* owner, bool hasAction);
    // Progress after this frame: t plus the frame's time over the duration.
    static float Advance(float t, float duration, bool realTime);
};
