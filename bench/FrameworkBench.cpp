// The framework's hot helpers: the LRU cache in its steady state (full, every insertion evicts) and the
// countdown's text for a remaining time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "framework/generics/LRUCache.h"
#include "framework/ui/TimerCountDown.h"

namespace {

void BM_LRUCacheInsertEvict(benchmark::State& state) {
    const auto capacity = static_cast<int32_t>(state.range(0));
    holdem::LRUCache<int32_t, int32_t> cache(capacity);
    for (int32_t i = 0; i < capacity; ++i) cache.Insert(i, i);
    int32_t key = capacity;
    for (auto _ : state) {
        cache.Insert(key, key);
        benchmark::DoNotOptimize(cache.GetItem(key - capacity / 2));
        ++key;
    }
    state.counters["nodes"] = cache.NodesCreated();
}
BENCHMARK(BM_LRUCacheInsertEvict)->Arg(16)->Arg(1024)->Arg(65536);

void BM_CountdownFormat(benchmark::State& state) {
    holdem::TimerCountDown timer;
    timer.TimeOutputFormat = static_cast<holdem::TimerCountDown::TimeFormat>(state.range(0));
    double seconds = 3725.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(timer.FormatRemaining(std::chrono::duration<double>(seconds)));
        seconds = seconds > 1.0 ? seconds - 0.7 : 3725.5;
    }
}
BENCHMARK(BM_CountdownFormat)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

} // namespace
