#pragma once
// Delayed tasks run as routines of an owner, so a task dies with its owner: it is
// never called once the owner's object is deactivated or destroyed first.
// A delay of 0 waits for the next frame; the task never runs inside the call.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Routine.h"

class Timer {
public:
    using Task = std::function<void()>;

    // After `delay` seconds of game time, which stands still while the time scale is 0.
    static void Schedule(engine::Behaviour* owner, float delay, Task task);
    // After `delay` seconds of real time, so also while play is paused.
    static void ScheduleRT(engine::Behaviour* owner, float delay, Task task);

private:
    static void Start(engine::Behaviour* owner, float delay, Task task, bool realTime);
    static engine::Routine DelayedTaskCoroutine(Task task, float delay, bool realTime);
};
