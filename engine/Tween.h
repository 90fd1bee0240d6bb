#pragma once
// Tweens: a progress from 0 to 1 over a duration, eased, on game or real time,
// handed to an apply function once per frame in the Animation phase. A tween
// belongs to a target object (Tweens::KillByTarget finds it by that) and dies,
// without its completion callback, once the target or a linked object is gone.
//
//   auto t = Tweens::To(transform, 0.4f, [=](float p) { ... });
//   t->SetEase(Tween::Ease::Linear).OnComplete([this] { Land(); });
//
// Callers may keep the shared pointer: a finished or killed tween stays readable.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Transform;

class Tween {
public:
    enum class Ease {
        Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutQuart, InSine, OutSine, InOutSine,
        InQuint,
        // Overshoot: InBack pulls back before it goes, OutBack passes its end and settles.
        InBack, OutBack
    };
    // Loop kinds of the movers that take tween settings.
    enum class LoopType { None, Restart, Yoyo };
    using Apply = std::function<void(float easedProgress)>;

    Tween(const Object* target, float duration, Apply apply);

    // Quadratic ease-out unless told otherwise.
    Tween& SetEase(Ease ease);
    // True: runs on real time, so it also plays while the time scale is 0.
    Tween& SetUpdate(bool unscaledTime);
    Tween& OnComplete(std::function<void()> callback);
    // The tween also dies with this object (an object it reads every step).
    Tween& SetLink(const Object* object);
    // Restart and Yoyo play it again and again (Yoyo backwards every other
    // time) until it is killed; such a tween never completes.
    Tween& SetLoops(LoopType loop);

    // Stops the tween; with `complete` it first jumps to its end and calls back.
    void Kill(bool complete = false);

    bool IsActive() const { return state_ == State::Playing; }
    bool IsComplete() const { return state_ == State::Completed; }
    const Object* target() const { return target_; }
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }
    Ease ease() const { return ease_; }
    bool unscaledTime() const { return unscaled_; }
    LoopType loopType() const { return loop_; }

    static float Evaluate(Ease ease, float t);

private:
    friend struct TweenRunner;
    enum class State { Playing, Completed, Killed };
    bool TargetsAlive() const;
    // One frame of progress; false once the tween has ended.
    bool Step();
    void Finish();

    const Object* target_;
    Ref<const Object> targetAlive_;
    Ref<const Object> linkAlive_;
    bool hasLink_ = false;
    float duration_;
    float elapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    bool unscaled_ = false;
    LoopType loop_ = LoopType::None;
    bool backwards_ = false;
    State state_ = State::Playing;
    Apply apply_;
    std::function<void()> onComplete_;
};

namespace Tweens {
// Starts a tween on `target` (may be null for a free tween); it takes its first
// step in the next Animation phase, which is this frame's when started before it.
std::shared_ptr<Tween> To(const Object* target, float duration, Tween::Apply apply);
// Moves `transform` through the world points in order, from where the first one
// is, at `speed` units per second along the polyline, linear unless eased
// otherwise (the ease spreads over the whole way). The transform is the target.
// Without points, or with a speed that is not above 0, it logs and jumps to the end.
std::shared_ptr<Tween> MoveAlong(Transform* transform, std::vector<Vector3> waypoints, float speed);
// Kills every playing tween of that target; returns how many.
int KillByTarget(const Object* target, bool complete = false);
int PlayingCount();
}  // namespace Tweens

}  // namespace engine
