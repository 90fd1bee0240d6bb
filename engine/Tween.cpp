/*
 * Steps a shared list of tweens once per frame and feeds each eased progress to its apply
 * function. Tweens::To hooks the runner into the Animation phase, then adds the tween, whose
 * settings can still be changed through the returned pointer. Step adds the frame time, wraps
 * loops and ends through Finish. Ending only changes the state; the runner drops ended entries
 * after its pass.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "engine/SystemHook.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

struct TweenRunner {
    std::vector<std::shared_ptr<Tween>> playing;
    SystemHook hook;

    bool Live() const { return hook.Registered(); }

    void EnsureSystem() {
        if (hook.Ensure(Phase::Animation, [this] { Update(); }))
            playing.clear();  // tweens of an earlier world
    }

    void Update() {
        // Tweens started by a callback wait for the next frame.
        size_t n = playing.size();
        // Walks by index because a callback that starts a tween grows the list and may move its
        // storage; the Tween itself stays where it is.
        for (size_t i = 0; i < n; ++i) {
            Tween* t = playing[i].get();
            detail::Guarded([] { return std::string("A tween"); }, [t] { t->Step(); });
        }
        std::erase_if(playing, [](const auto& t) { return !t->IsActive(); });
    }
};

namespace {
TweenRunner& Runner() {
    static TweenRunner runner;
    return runner;
}
}  // namespace

Tween::Tween(const Object* target, float duration, Apply apply)
    : target_(target), duration_(duration), apply_(std::move(apply)) {
    if (target) targetAlive_ = target;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::SetLink(const Object* object) {
    if (object) {
        linkAlive_ = object;
        hasLink_ = true;
    }
    return *this;
}

Tween& Tween::SetLoops(LoopType loop) {
    loop_ = loop;
    return *this;
}

// target_ keeps its address after the object is gone, so a set target_ with an empty targetAlive_
// means it died. A free tween passes, and hasLink_ tells a lost link from one never set.
bool Tween::TargetsAlive() const {
    if (target_ && !targetAlive_) return false;
    return !(hasLink_ && !linkAlive_);
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete && TargetsAlive()) {
        elapsed_ = duration_;
        Finish();
        return;
    }
    state_ = State::Killed;
}

bool Tween::Step() {
    if (!IsActive()) return false;
    if (!TargetsAlive()) {
        state_ = State::Killed;
        return false;
    }
    elapsed_ += unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Whole rounds come off at once, however long the frame. With a duration of 0.5, an elapsed
    // 0.75 is 1 round and leaves 0.25; the odd count turns a Yoyo around, while 2 rounds would
    // keep its direction. A duration of 0 skips this and finishes even when looping.
    if (duration_ > 0 && elapsed_ >= duration_ && loop_ != LoopType::None) {
        auto rounds = static_cast<int64_t>(elapsed_ / duration_);
        elapsed_ -= static_cast<float>(rounds) * duration_;
        if (loop_ == LoopType::Yoyo && rounds % 2 == 1) backwards_ = !backwards_;
    }
    if (duration_ > 0 && elapsed_ < duration_) {
        float progress = elapsed_ / duration_;
        if (apply_) apply_(Evaluate(ease_, backwards_ ? 1 - progress : progress));
        return true;
    }
    Finish();
    return false;
}

// The state changes before the callback, so a Kill from within it finds the tween inactive and
// cannot finish it twice.
void Tween::Finish() {
    if (apply_) apply_(Evaluate(ease_, 1.0f));
    state_ = State::Completed;
    if (onComplete_) onComplete_();
}

namespace {
// The usual overshoot of the back eases.
constexpr float BACK_C1 = 1.70158f;
// One more than C1, so InBack ends at C3 - C1 = 1 and OutBack starts at 1 - C3 + C1 = 0.
constexpr float BACK_C3 = BACK_C1 + 1;
}  // namespace

float Tween::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::InSine:
            return 1 - std::cos(t * Mathf::PI / 2);
        case Ease::OutSine:
            return std::sin(t * Mathf::PI / 2);
        case Ease::InOutSine:
            return -(std::cos(Mathf::PI * t) - 1) / 2;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::OutQuart: {
            float u = 1 - t;
            return 1 - u * u * u * u;
        }
        case Ease::InOutCubic: {
            float u = 1 - t;
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        }
        case Ease::InBack:
            return BACK_C3 * t * t * t - BACK_C1 * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + BACK_C3 * u * u * u + BACK_C1 * u * u;
        }
    }
    return t;
}

namespace Tweens {

std::shared_ptr<Tween> To(const Object* target, float duration, Tween::Apply apply) {
    TweenRunner& runner = Runner();
    // Must come before the push: a new registration clears the list and would take the new tween
    // with it.
    runner.EnsureSystem();
    auto tween = std::make_shared<Tween>(target, duration, std::move(apply));
    runner.playing.push_back(tween);
    return tween;
}

std::shared_ptr<Tween> MoveAlong(Transform* transform, std::vector<Vector3> waypoints, float speed) {
    if (!transform) {
        Log::Error("A move along a path was asked for no object");
        return To(nullptr, 0, {});
    }
    // Distance from the first point to each point, so a step finds its leg by search.
    std::vector<float> along(waypoints.size(), 0.0f);
    for (size_t i = 1; i < waypoints.size(); ++i)
        along[i] = along[i - 1] + Vector3::Distance(waypoints[i - 1], waypoints[i]);
    float total = along.empty() ? 0 : along.back();
    // Written as a negation so that a NaN speed is refused too.
    if (waypoints.empty() || !(speed > 0)) {
        Log::Error(fmt::format("A move along a path needs points and a speed above 0 (got {} points, speed {})",
                               waypoints.size(), speed));
        total = 0;
        speed = 1;
    }
    // The bare transform pointer is enough because it is also the tween's target, which Step and
    // Kill check before they apply.
    auto apply = [transform, points = std::move(waypoints), along = std::move(along), total](float p) {
        if (points.empty()) return;
        float d = p * total;
        // Finds the first point farther than d, the end of the current leg. With distances 0, 3, 7
        // a d of 5 gives leg 2 and t = (5 - 3) / 4 = 0.5. Repeated points share a distance and are
        // stepped over.
        auto leg = static_cast<size_t>(std::upper_bound(along.begin(), along.end(), d) - along.begin());
        if (leg >= points.size()) {
            transform->SetPosition(points.back());
            return;
        }
        // Only a negative d gets here, as when InBack pulls back; the transform then waits at the
        // first point.
        if (leg == 0) {
            transform->SetPosition(points.front());
            return;
        }
        float length = along[leg] - along[leg - 1];
        float t = length > 0 ? (d - along[leg - 1]) / length : 1.0f;
        transform->SetPosition(Vector3::Lerp(points[leg - 1], points[leg], t));
    };
    auto tween = To(transform, total / speed, std::move(apply));
    tween->SetEase(Tween::Ease::Linear);
    return tween;
}

int KillByTarget(const Object* target, bool complete) {
    TweenRunner& runner = Runner();
    // Without a live system the list may still hold tweens of an earlier world.
    if (!target || !runner.Live()) return 0;
    // Completion callbacks may start or kill tweens: work on a copy.
    auto snapshot = runner.playing;
    int killed = 0;
    for (auto& t : snapshot) {
        // Tweens that a callback starts on this target are not in the copy and play on; one
        // already ended by a callback is not counted.
        if (t->target() != target || !t->IsActive()) continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

int PlayingCount() {
    TweenRunner& runner = Runner();
    if (!runner.Live()) return 0;
    return static_cast<int>(std::count_if(runner.playing.begin(), runner.playing.end(),
                                          [](const auto& t) { return t->IsActive(); }));
}

}  // namespace Tweens

}  // namespace engine
