#pragma once
// Routines: C++20 coroutines owned by a Behaviour and resumed by the frame loop.
// Write them as member functions returning Routine; start them with
// Behaviour::StartCoroutine, which runs them at once up to their first wait.
//
//   Routine Cannon::ReloadCoroutine() {
//       co_await WaitForSeconds(0.5f);
//       Reload();
//   }
//
// A routine dies without running further when its owner's object is deactivated
// or destroyed, or when it is stopped. Awaiting another Routine starts it on the
// same owner and waits until it has finished.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

struct WaitForNextFrame {};
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
};
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
};
struct WaitForEndOfFrame {};

class Routine;

namespace detail {

enum class WaitKind { None, NextFrame, GameTime, RealTime, Until, While, EndOfFrame, Child };

struct RoutinePromise;

// What a suspended routine is waiting for; the scheduler reads it.
struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;
    int64_t frame = 0;
    std::function<bool()> predicate;
    std::shared_ptr<bool> childDone;
    uint64_t childId = 0;
};

// Starts `child` on the owner of the routine that awaits it; returns its done flag
// (already true when it finished without waiting).
std::shared_ptr<bool> StartChildRoutine(RoutinePromise& parent, Routine child);
void PrepareWait(WaitState& w, const WaitForNextFrame&);
void PrepareWait(WaitState& w, const WaitForSeconds&);
void PrepareWait(WaitState& w, const WaitForSecondsRealtime&);
void PrepareWait(WaitState& w, const WaitForEndOfFrame&);

struct RoutinePromise {
    WaitState wait;
    void* owner = nullptr;  // the Behaviour, set when started
    std::shared_ptr<bool> done = std::make_shared<bool>(false);

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct Suspend {
        bool ready = false;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    template <class W>
    Suspend await_transform(const W& w) {
        PrepareWait(wait, w);
        return {};
    }
    Suspend await_transform(WaitUntil w) {
        if (w.predicate()) return {true};
        wait = WaitState{WaitKind::Until, 0, 0, std::move(w.predicate), nullptr, 0};
        return {};
    }
    Suspend await_transform(WaitWhile w) {
        if (!w.predicate()) return {true};
        wait = WaitState{WaitKind::While, 0, 0, std::move(w.predicate), nullptr, 0};
        return {};
    }
    Suspend await_transform(Routine child);
};

}  // namespace detail

class Routine {
public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// Handle of a started routine, for StopCoroutine. Empty when the start failed.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(uint64_t id, std::shared_ptr<bool> done) : id_(id), done_(std::move(done)) {}
    uint64_t id() const { return id_; }
    bool Finished() const { return !done_ || *done_; }
    // Shared with the routine: set once it has finished or been stopped.
    const std::shared_ptr<bool>& DoneFlag() const { return done_; }
    explicit operator bool() const { return id_ != 0; }

private:
    uint64_t id_ = 0;
    std::shared_ptr<bool> done_;
};

inline Routine detail::RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

inline detail::RoutinePromise::Suspend detail::RoutinePromise::await_transform(Routine child) {
    wait.childId = 0;
    auto childDone = StartChildRoutine(*this, std::move(child));
    if (*childDone) return {true};
    wait.kind = WaitKind::Child;
    wait.childDone = std::move(childDone);
    wait.predicate = nullptr;
    return {};
}

}  // namespace engine
