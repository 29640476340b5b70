// Bus broadcast cost: one message with one int payload to ten member-function listeners.
#include <benchmark/benchmark.h>

#include <array>

#include "game/core/messenger.h"

namespace {

using game::MakeCallback;
using game::Message;
using game::Messenger;

struct Counter {
    long total = 0;
    void OnCombo(int combo) { total += combo; }
};

void BM_BroadcastToTenListeners(benchmark::State& state) {
    std::array<Counter, 10> counters;
    // The bus is static while the counters live on this stack, so every listener added here is
    // removed again before the function returns.
    for (Counter& c : counters)
        Messenger<int>::AddListener(Message::OnCombo, MakeCallback(&c, &Counter::OnCombo));
    int combo = 0;
    for (auto _ : state) Messenger<int>::Broadcast(Message::OnCombo, ++combo);
    // Reading one sum keeps the additions from being optimised away.
    benchmark::DoNotOptimize(counters[9].total);
    for (Counter& c : counters)
        Messenger<int>::RemoveListener(Message::OnCombo, MakeCallback(&c, &Counter::OnCombo));
    // Ten calls per broadcast, so the reported rate is per listener call.
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_BroadcastToTenListeners);

}  // namespace
