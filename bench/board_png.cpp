// Board pictures: `--png --all` on a 60-board world, reported as the time per board, and the drawing
// of one board's pixels alone (without PNG encoding) for comparison.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "app/command_line.h"
#include "app/tools/board_png.h"
#include "world/tiles.h"
#include "world/world_file.h"

namespace {

namespace fs = std::filesystem;

// One constant sizes the world, divides the per-board counters and bounds the board cycling in
// BM_DrawBoardPixels, so all of them stay in step when it changes.
constexpr int kBoards = 60;

// Busy boards: walls in runs, line walls, water, text, and objects on a third of the rows.
std::unique_ptr<World> busyWorld() {
    auto world = newWorld();
    // The fixed seed makes every call build the same boards, so both benchmarks measure identical
    // content from run to run.
    std::mt19937 random(12);
    // Empty fills three of the ten slots, so `random() % 10` picks it 30% of the time and each
    // other kind 10%.
    const Element kinds[] = {Element::Empty, Element::Empty,     Element::Empty, Element::Solid, Element::Normal,
                             Element::Breakable, Element::Water, Element::Line,  Element::Gem,   Element::TextRed};
    for (int b = 0; b < kBoards; ++b) {
        auto board = newBoard("Board " + std::to_string(b));
        TileGrid grid;
        for (int y = 0; y < kBoardHeight; ++y) {
            int x = 0;
            while (x < kBoardWidth) {
                const Element kind = kinds[random() % 10];
                // Red text gets a letter from 'a' to 'z' as its colour value; every other kind
                // gets a colour from 0 to 127.
                const int colour =
                    kind == Element::TextRed ? 'a' + static_cast<int>(random() % 26) : static_cast<int>(random() % 128);
                // A run is 1 to 8 cells; the inner loop's `x < kBoardWidth` cuts the last run
                // short so each row ends exactly at the right edge.
                const int run = 1 + static_cast<int>(random() % 8);
                for (int i = 0; i < run && x < kBoardWidth; ++i, ++x) grid.set(x, y, kind, colour);
            }
        }
        // Set after the runs, so the player always overwrites whatever run covered the top-left
        // cell.
        grid.set(0, 0, Element::Player, 0x1F);
        for (int y = 0; y < kBoardHeight; y += 3) {
            // Objects go on rows 0, 3, 6… at x = 5, 12, 19…, and stop early once lastStatus
            // reaches kStatusLimit.
            for (int x = 5; x < kBoardWidth && board->info.lastStatus < kStatusLimit; x += 7) {
                grid.set(x, y, Element::Object, 0x0E);
                // The pre-increment appends after the current last element; because the loop only
                // runs while lastStatus is below kStatusLimit, it never passes it.
                board->elements[++board->info.lastStatus] =
                    newObjectElement(x + 1, y + 1, 1 + (x % 254), Element::Empty, 0);
            }
        }
        board->tiles = compressTiles(grid);
        world->boards.push_back(std::move(board));
    }
    // lastBoard is an index, so 60 boards give 59.
    world->header.lastBoard = kBoards - 1;
    return world;
}

// Creates a fresh temporary directory and removes it, with everything in it, when the benchmark
// returns; removal errors are ignored.
struct Scratch {
    fs::path dir;
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "morvane-bench-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so `pattern` holds the real directory name
        // afterwards.
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

void BM_PngAllBoards(benchmark::State& state) {
    Scratch scratch;
    const std::string worldPath = (scratch.dir / "busy.zzt").string();
    // saveWorld counts as a success only when it returns -1; any other value aborts the benchmark.
    if (saveWorld(worldPath, *busyWorld()) != -1) std::abort();
    const CommandLine line = parseCommandLine({"--png", "--all", "--scale", std::to_string(state.range(0)), "-o",
                                               (scratch.dir / "pictures").string(), worldPath});
    // The tool's normal output goes to /dev/null so console printing adds little to the timing.
    std::FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        if (runTool(line, kConsoleFontPath, sink, stderr) != 0) {
            state.SkipWithError("--png --all failed (is console-data installed?)");
            break;
        }
    }
    std::fclose(sink);
    // Wall-clock time per board, files written included.
    state.counters["per_board"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBoards,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::uintmax_t bytes = 0;
    // Sums every file in the pictures directory once all iterations have finished.
    for (const auto& entry : fs::directory_iterator(scratch.dir / "pictures")) bytes += entry.file_size();
    state.counters["png_kB_per_board"] = static_cast<double>(bytes) / kBoards / 1000.0;
}
BENCHMARK(BM_PngAllBoards)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_DrawBoardPixels(benchmark::State& state) {
    const auto world = busyWorld();
    ConsoleFont font;
    std::string reason;
    if (!loadConsoleFont(kConsoleFontPath, font, reason)) {
        state.SkipWithError(reason.c_str());
        return;
    }
    int board = 0;
    for (auto _ : state) {
        // Scale 1 only; DoNotOptimize on the pixel data keeps the drawing from being removed.
        benchmark::DoNotOptimize(renderBoardPixels(*world->boards[board], font, 1).data());
        // Cycles through boards 0 to 59 so the iterations spread over every board.
        board = (board + 1) % kBoards;
    }
}
BENCHMARK(BM_DrawBoardPixels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
