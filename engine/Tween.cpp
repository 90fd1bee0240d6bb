#include "engine/Tween.h"

#include <algorithm>
#include <vector>

#include "engine/SystemHook.h"
#include "engine/Time.h"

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
        for (size_t i = 0; i < n; ++i)
            playing[i]->Step();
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
    if (target) targetAlive_ = target->AliveToken();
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
        linkAlive_ = object->AliveToken();
        hasLink_ = true;
    }
    return *this;
}

bool Tween::TargetsAlive() const {
    if (target_ && targetAlive_.expired()) return false;
    return !(hasLink_ && linkAlive_.expired());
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
    if (duration_ > 0 && elapsed_ < duration_) {
        if (apply_) apply_(Evaluate(ease_, elapsed_ / duration_));
        return true;
    }
    Finish();
    return false;
}

void Tween::Finish() {
    if (apply_) apply_(Evaluate(ease_, 1.0f));
    state_ = State::Completed;
    if (onComplete_) onComplete_();
}

float Tween::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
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
        case Ease::InOutCubic: {
            float u = 1 - t;
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        }
    }
    return t;
}

namespace Tweens {

std::shared_ptr<Tween> To(const Object* target, float duration, Tween::Apply apply) {
    TweenRunner& runner = Runner();
    runner.EnsureSystem();
    auto tween = std::make_shared<Tween>(target, duration, std::move(apply));
    runner.playing.push_back(tween);
    return tween;
}

int KillByTarget(const Object* target, bool complete) {
    TweenRunner& runner = Runner();
    if (!target || !runner.Live()) return 0;
    // Completion callbacks may start or kill tweens: work on a copy.
    auto snapshot = runner.playing;
    int killed = 0;
    for (auto& t : snapshot) {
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
