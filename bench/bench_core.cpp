// The core's cost per frame: many live routines and many event deliveries.
#include <benchmark/benchmark.h>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

// Each call of Loop is an endless coroutine that adds one to its component's shared `ticks` and
// then suspends until the next frame, so a live routine never finishes by itself.
class Ticker : public engine::Behaviour {
public:
    int ticks = 0;
    engine::Routine Loop() {
        for (;;) {
            ++ticks;
            co_await engine::WaitForNextFrame{};
        }
    }
};

void BM_FrameWithRoutinesAndEvents(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    engine::World::Reset();
    const int n = static_cast<int>(state.range(0));
    engine::Event<int> event;
    std::vector<Ticker*> tickers;
    // Ten routines go on each object: n = 10000 gives 1,000 tickers and 10,000 routines. An n
    // below 10 makes no ticker at all.
    for (int i = 0; i < n / 10; ++i) {
        auto* t = engine::GameObject::Create("Ticker")->AddComponent<Ticker>();
        tickers.push_back(t);
        for (int r = 0; r < 10; ++r) t->StartCoroutine(t->Loop());
    }
    long sum = 0;
    // The handlers hold `sum` by reference, so the event must not be invoked after `sum` goes out
    // of scope.
    for (int i = 0; i < n; ++i) event.Connect([&sum](int v) { sum += v; });
    for (auto _ : state) {
        engine::World::Get().Step(1.0 / 60.0);
        event.Invoke(1);
    }
    // Makes the total count as used, so the compiler cannot drop the additions.
    benchmark::DoNotOptimize(sum);
    engine::World::Reset();
}
BENCHMARK(BM_FrameWithRoutinesAndEvents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_EventDeliveries(benchmark::State& state) {
    engine::Event<int> event;
    long sum = 0;
    for (int i = 0; i < state.range(0); ++i) event.Connect([&sum](int v) { sum += v; });
    for (auto _ : state) event.Invoke(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventDeliveries)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
