#pragma once
// Delayed tasks run as routines of an owner, so a task dies with its owner: it is
// never called once the owner's object is deactivated or destroyed first.
// A delay of 0 waits for the next frame; the task never runs inside the call.
// The handle a schedule returns cancels the task before it runs (Cancel).
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Routine.h"

class Timer {
public:
    using Task = std::function<void()>;

    // After `delay` seconds of game time, which stands still while the time scale is 0.
    static engine::Coroutine Schedule(engine::Behaviour* owner, float delay, Task task);
    // After `delay` seconds of real time, so also while play is paused.
    static engine::Coroutine ScheduleRT(engine::Behaviour* owner, float delay, Task task);
    // Drops a pending task of a live owner; nothing when it has run or was cancelled.
    static void Cancel(engine::Behaviour* owner, engine::Coroutine& task);

private:
    static engine::Coroutine Start(engine::Behaviour* owner, float delay, Task task, bool realTime);
    static engine::Routine DelayedTaskCoroutine(Task task, float delay, bool realTime);
};
