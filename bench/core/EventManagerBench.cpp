// The cost of one raise with five listeners, next to the references it is judged against: a plain
// loop over five std::function and a string-keyed hash map look-up followed by that loop. Then a
// listener added and removed by hand next to one held by a subscription.
#include "core/EventManager.h"
#include "core/events/InputEvents.h"
#include "core/events/ZombieEvents.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// DoNotOptimize forces the updated count to be treated as used, so the compiler can't drop the
// handler body and leave an empty call to be timed.
struct Counter {
    int calls = 0;
    void OnEvent() { benchmark::DoNotOptimize(++calls); }
    void OnValue(int value) { benchmark::DoNotOptimize(calls += value); }
};

// A bus with a realistic number of names, so the look-up is not into a one-entry table.
void FillBus(Counter* counters) {
    // The listeners registered here point at counters on the calling benchmark's stack. That is
    // why the bus is reset before filling and again at the end of the benchmark, before those
    // counters go out of scope.
    bulwark::EventManager::ResetForTesting();
    for (int i = 0; i < 120; ++i) {
        bulwark::EventManager::AddListener("FILLER_EVENT_" + std::to_string(i), &counters[0], &Counter::OnEvent);
    }
    // Touches elements 0 to 4, so the caller's array needs at least five. The add/remove and
    // subscribe benchmarks pass six and keep counters[5] unregistered for the listener they time.
    for (int i = 0; i < 5; ++i) {
        bulwark::EventManager::AddListener(bulwark::InputEvents::FIRE_COMMAND, &counters[i], &Counter::OnEvent);
        bulwark::EventManager::AddListener(bulwark::ZombieEvents::ZOMBIE_HIT, &counters[i], &Counter::OnValue);
    }
}

void BM_RaiseNoPayloadFiveListeners(benchmark::State& state) {
    Counter counters[5];
    FillBus(counters);
    for (auto _ : state) {
        bulwark::EventManager::NotifyEvent(bulwark::InputEvents::FIRE_COMMAND);
    }
    bulwark::EventManager::ResetForTesting();
}
BENCHMARK(BM_RaiseNoPayloadFiveListeners);

void BM_RaiseIntPayloadFiveListeners(benchmark::State& state) {
    Counter counters[5];
    FillBus(counters);
    int value = 1;
    for (auto _ : state) {
        // The payload type is spelled out to match the int that OnValue takes. With a value of 1,
        // one raise adds 1 to each of the five counters.
        bulwark::EventManager::NotifyEvent<int>(bulwark::ZombieEvents::ZOMBIE_HIT, value);
    }
    bulwark::EventManager::ResetForTesting();
}
BENCHMARK(BM_RaiseIntPayloadFiveListeners);

void BM_AddThenRemoveListener(benchmark::State& state) {
    Counter counters[6];
    FillBus(counters);
    for (auto _ : state) {
        // The sixth listener joins five existing ones and leaves within the same iteration, so the
        // list doesn't grow as the iteration count rises.
        bulwark::EventManager::AddListener(bulwark::InputEvents::FIRE_COMMAND, &counters[5], &Counter::OnEvent);
        bulwark::EventManager::RemoveListener(bulwark::InputEvents::FIRE_COMMAND, &counters[5], &Counter::OnEvent);
    }
    bulwark::EventManager::ResetForTesting();
}
BENCHMARK(BM_AddThenRemoveListener);

void BM_SubscribeThenReset(benchmark::State& state) {
    Counter counters[6];
    FillBus(counters);
    for (auto _ : state) {
        bulwark::EventSubscription subscription =
            bulwark::EventManager::Subscribe(bulwark::InputEvents::FIRE_COMMAND, &counters[5], &Counter::OnEvent);
        // Ending the subscription by hand keeps the removal visible in the measured body, as the
        // counterpart of RemoveListener above.
        subscription.Reset();
    }
    bulwark::EventManager::ResetForTesting();
}
BENCHMARK(BM_SubscribeThenReset);

void BM_ReferenceLoopOverFiveStdFunctions(benchmark::State& state) {
    Counter counters[5];
    std::vector<std::function<void()>> listeners;
    for (auto& counter : counters) {
        // The lambda holds a reference to its counter, so the array is declared before the vector
        // and outlives it.
        listeners.emplace_back([&counter] { counter.OnEvent(); });
    }
    for (auto _ : state) {
        for (const auto& listener : listeners) {
            listener();
        }
    }
}
BENCHMARK(BM_ReferenceLoopOverFiveStdFunctions);

void BM_ReferenceHashMapLookupThenFiveStdFunctions(benchmark::State& state) {
    Counter counters[5];
    std::unordered_map<std::string, std::vector<std::function<void()>>> map;
    for (int i = 0; i < 120; ++i) {
        map["FILLER_EVENT_" + std::to_string(i)].emplace_back([] {});
    }
    // operator[] creates the entry beside the 120 filler names. The reference stays valid because
    // nothing is inserted afterwards.
    auto& listeners = map[std::string(bulwark::InputEvents::FIRE_COMMAND)];
    for (auto& counter : counters) {
        listeners.emplace_back([&counter] { counter.OnEvent(); });
    }
    // The key is built once outside the loop, so the timing covers hashing, look-up and calls but
    // not the construction of a string.
    const std::string name(bulwark::InputEvents::FIRE_COMMAND);
    for (auto _ : state) {
        const auto found = map.find(name);
        for (const auto& listener : found->second) {
            listener();
        }
    }
}
BENCHMARK(BM_ReferenceHashMapLookupThenFiveStdFunctions);

} // namespace
