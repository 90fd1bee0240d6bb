#include "core/Timer.h"

#include "engine/Log.h"

void Timer::Schedule(engine::Behaviour* owner, float delay, Task task) {
    Start(owner, delay, std::move(task), false);
}

void Timer::ScheduleRT(engine::Behaviour* owner, float delay, Task task) {
    Start(owner, delay, std::move(task), true);
}

void Timer::Start(engine::Behaviour* owner, float delay, Task task, bool realTime) {
    if (!owner || !task) {
        engine::Log::Error("[timer] a delayed task needs an owner and a task");
        return;
    }
    owner->StartCoroutine(DelayedTaskCoroutine(std::move(task), delay, realTime));
}

engine::Routine Timer::DelayedTaskCoroutine(Task task, float delay, bool realTime) {
    if (delay == 0)
        co_await engine::WaitForNextFrame{};
    else if (realTime)
        co_await engine::WaitForSecondsRealtime(delay);
    else
        co_await engine::WaitForSeconds(delay);
    task();
}
