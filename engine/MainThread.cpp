/*
 * A locked queue that takes callbacks from any thread and hands them over in one batch.
 */
#include "engine/MainThread.h"

#include <mutex>

namespace engine {
namespace {
std::mutex& QueueMutex() {
    // Never freed, so threads still posting during program exit find it alive.
    static auto* m = new std::mutex;
    return *m;
}
std::vector<std::function<void()>>& Queue() {
    static auto* q = new std::vector<std::function<void()>>;
    return *q;
}
}  // namespace

void PostToMainThread(std::function<void()> fn) {
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(fn));
}

std::vector<std::function<void()>> detail::TakeMainThreadQueue() {
    std::vector<std::function<void()>> out;
    std::lock_guard lock(QueueMutex());
    // Empties the queue while the lock is held.
    out.swap(Queue());
    return out;
}

}  // namespace engine
