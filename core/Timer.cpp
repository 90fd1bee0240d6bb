/*
 * Both public schedule calls end in Start, which checks its arguments and hands the owner a
 * routine that waits once and then calls the task.
 */
#include "core/Timer.h"

#include "engine/Log.h"

engine::Coroutine Timer::Schedule(engine::Behaviour* owner, float delay, Task task) {
    return Start(owner, delay, std::move(task), false);
}

engine::Coroutine Timer::ScheduleRT(engine::Behaviour* owner, float delay, Task task) {
    return Start(owner, delay, std::move(task), true);
}

void Timer::Cancel(engine::Behaviour* owner, engine::Coroutine& task) {
    // A finished routine is not stopped again, but the caller's handle is emptied in every case.
    if (owner && task && !task.Finished()) owner->StopCoroutine(task);
    task = {};
}

engine::Coroutine Timer::Start(engine::Behaviour* owner, float delay, Task task, bool realTime) {
    if (!owner || !task) {
        engine::Log::Error("[timer] a delayed task needs an owner and a task");
        return {};
    }
    return owner->StartCoroutine(DelayedTaskCoroutine(std::move(task), delay, realTime));
}

engine::Routine Timer::DelayedTaskCoroutine(Task task, float delay, bool realTime) {
    // Exactly 0 waits for one frame, whichever clock was asked for.
    if (delay == 0)
        co_await engine::WaitForNextFrame{};
    else if (realTime)
        co_await engine::WaitForSecondsRealtime(delay);
    else
        co_await engine::WaitForSeconds(delay);
    task();
}
