// Bus broadcast cost: one message with one int payload to ten member-function listeners.
#include <benchmark/benchmark.h>

#include <array>

#include "game/core/bus.h"

namespace {

using game::Bus;
using game::MakeCallback;
using game::Message;

struct Counter {
    long total = 0;
    void OnCombo(int combo) { total += combo; }
};

void BM_BroadcastToTenListeners(benchmark::State& state) {
    std::array<Counter, 10> counters;
    for (Counter& c : counters)
        Bus<Message::OnCombo>::AddListener(MakeCallback(&c, &Counter::OnCombo));
    int combo = 0;
    // The payload changes with each broadcast, so the ten additions differ from one iteration to
    // the next.
    for (auto _ : state) Bus<Message::OnCombo>::Broadcast(++combo);
    benchmark::DoNotOptimize(counters[9].total);
    // The bus is static but the counters are locals: listeners left behind would dangle when the
    // library calls this function again.
    for (Counter& c : counters)
        Bus<Message::OnCombo>::RemoveListener(MakeCallback(&c, &Counter::OnCombo));
    // Items are listener calls, not broadcasts: 1000 iterations count as 10000.
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_BroadcastToTenListeners);

}  // namespace
