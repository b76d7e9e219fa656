// Block keys in extended mode on a crowded board: the heaviest ones, a whole board marked and then
// copied, mirrored or pasted, each kept as an undo step and drawn on the in-memory display.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "app/editor.h"
#include "app/extended/extended_mode.h"
#include "app/extended/extended_state.h"
#include "screen/display/memory_display.h"
#include "support/fixtures.h"

namespace {

struct Key {
    int code;
    bool extended;
};

// X at the top-left corner, the cursor to the bottom-right one, then `action`; the cursor goes back.
void markWholeBoard(std::vector<Key>& keys, Key action) {
    keys.push_back({'X', false});
    for (int i = 0; i < 6; ++i) keys.push_back({key::AltRight, true});
    for (int i = 0; i < 5; ++i) keys.push_back({key::AltDown, true});
    keys.push_back(action);
    for (int i = 0; i < 6; ++i) keys.push_back({key::AltLeft, true});
    for (int i = 0; i < 5; ++i) keys.push_back({key::AltUp, true});
}

void BM_WholeBoardBlockKeysExtended(benchmark::State& state) {
    constexpr int kRounds = 25;
    std::vector<Key> keys;
    markWholeBoard(keys, {'C', false});
    markWholeBoard(keys, {'H', false});
    markWholeBoard(keys, {'V', false});
    keys.push_back({22, false});   // Ctrl+V over the whole board
    keys.push_back({'T', false});  // the status element list, closed by the Esc queued for it
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>(makeTestEditor());
        editor->extended = std::make_unique<ExtendedState>();
        std::mt19937 random(7);
        crowdBoard(*editor, 140, random);
        for (int round = 0; round < kRounds; ++round) memdisplay::press(key::Esc);
        state.ResumeTiming();
        for (int round = 0; round < kRounds; ++round)
            for (const Key& key : keys) dispatchExtendedKey(*editor, key.code, key.extended);
        benchmark::DoNotOptimize(editor->grid.bytes.data());
    }
    const double count = static_cast<double>(keys.size() * kRounds);
    state.counters["keys"] = count;
    // Seconds per key (CPU time), shown with an SI prefix: "u" is microseconds.
    state.counters["per_key"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WholeBoardBlockKeysExtended)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
