// Board editing speed: a flood fill of the whole board, and a long run of random editing keys through
// the key table on a board with many status elements, drawn on the in-memory display.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "app/board_ops.h"
#include "app/editor.h"
#include "app/extended/extended_mode.h"
#include "app/extended/extended_state.h"
#include "screen/display/memory_display.h"
#include "support/fixtures.h"
#include "world/elements.h"

namespace {

void BM_FloodFillWholeBoard(benchmark::State& state) {
    auto editor = std::make_unique<Editor>(makeTestEditor());
    editor->state.cursorX = 1;
    int fills = 0;
    for (auto _ : state) {
        // Solid over the empty board, then empty over the solid one: each fill covers 1499 cells.
        editor->state.pattern = fills++ % 2 ? 4 : 0;
        floodFillFromCursor(*editor);
    }
    benchmark::DoNotOptimize(editor->grid.bytes.data());
    state.counters["cells"] = 1499;
}
BENCHMARK(BM_FloodFillWholeBoard)->Unit(benchmark::kMicrosecond);

struct Key {
    int code;
    bool afterZero;
};

std::vector<Key> randomKeys(int count, unsigned seed) {
    static const std::pair<int, Key> weighted[] = {
        {8, {key::Up, true}},    {8, {key::Down, true}},    {8, {key::Left, true}},    {8, {key::Right, true}},
        {2, {key::AltUp, true}}, {2, {key::AltDown, true}}, {2, {key::AltLeft, true}}, {2, {key::AltRight, true}},
        {10, {' ', false}},      {6, {key::Delete, true}},  {1, {'f', false}},         {7, {key::Insert, true}},
        {2, {13, true}},         {6, {'p', false}},         {5, {'P', false}},         {3, {9, false}},
        {1, {'c', false}},       {1, {'C', false}},         {1, {'v', false}},         {2, {'d', false}},
    };
    int total = 0;
    for (const auto& [weight, key] : weighted) total += weight;
    std::mt19937 random(seed);
    std::vector<Key> keys;
    keys.reserve(count);
    for (int n = 0; n < count; ++n) {
        int pick = static_cast<int>(random() % total);
        const auto* choice = weighted;
        while (pick >= choice->first) pick -= (choice++)->first;
        keys.push_back(choice->second);
    }
    return keys;
}

void BM_RandomEditingKeys(benchmark::State& state) {
    constexpr int kKeys = 100000;
    const std::vector<Key> keys = randomKeys(kKeys, 42);
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>(makeTestEditor());
        std::mt19937 random(7);
        crowdBoard(*editor, 120, random);
        state.ResumeTiming();
        for (const Key& key : keys) dispatchKey(*editor, key.code, key.afterZero);
        benchmark::DoNotOptimize(editor->grid.bytes.data());
    }
    state.counters["keys"] = kKeys;
    // Seconds per key (CPU time), shown with an SI prefix: "u" is microseconds.
    state.counters["per_key"] =
        benchmark::Counter(kKeys, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RandomEditingKeys)->Unit(benchmark::kMillisecond);

// The same keys in extended mode: each key also stores the board before and after it to keep its
// undo step, and redraws the size line. Also reports the bytes the board's history holds at the end.
void BM_RandomEditingKeysExtended(benchmark::State& state) {
    constexpr int kKeys = 100000;
    const std::vector<Key> keys = randomKeys(kKeys, 42);
    std::size_t historyBytes = 0;
    std::size_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>(makeTestEditor());
        editor->extended = std::make_unique<ExtendedState>();
        std::mt19937 random(7);
        crowdBoard(*editor, 120, random);
        state.ResumeTiming();
        for (const Key& key : keys) dispatchExtendedKey(*editor, key.code, key.afterZero);
        benchmark::DoNotOptimize(editor->grid.bytes.data());
        state.PauseTiming();
        historyBytes = 0;
        steps = 0;
        for (const BoardHistory& history : editor->extended->histories)
            for (const UndoStep& step : history.undo) {
                historyBytes += sizeof(UndoStep) + step.middle.size() + step.header.size() * sizeof(HeaderChange);
                ++steps;
            }
        state.ResumeTiming();
    }
    state.counters["keys"] = kKeys;
    state.counters["per_key"] =
        benchmark::Counter(kKeys, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["undo_steps"] = static_cast<double>(steps);
    state.counters["history_bytes"] = static_cast<double>(historyBytes);
}
BENCHMARK(BM_RandomEditingKeysExtended)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
