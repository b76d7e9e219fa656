// World file I/O: loading then saving a large world, against plainly reading and writing the same
// bytes with the same flush to disk. The ratio and the peak heap use are reported as counters.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "world/tiles.h"
#include "world/world_file.h"

// --- Heap accounting: every operator new and delete of the program passes through here. ---------

namespace {
// Counts the allocator's usable sizes, not the requested ones; heapPeak is the high-water mark,
// and BM_LoadThenSaveVersusPlain resets it to measure a single load and save.
std::size_t heapInUse = 0;
std::size_t heapPeak = 0;

void* counted(std::size_t size) {
    // A zero-size request asks for 1 byte, so `new` of size zero still gets a distinct non-null
    // pointer.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    // release subtracts malloc_usable_size of the same pointer, so the counts balance even when
    // the allocator hands back more than was asked for.
    heapInUse += malloc_usable_size(p);
    if (heapInUse > heapPeak) heapPeak = heapInUse;
    return p;
}

void release(void* p) noexcept {
    // Deleting null does nothing, as operator delete requires.
    if (!p) return;
    heapInUse -= malloc_usable_size(p);
    std::free(p);
}
}  // namespace

// Replacing the global operators routes every new and delete in the program, library containers
// included, through the counters.
void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
// The nothrow form turns counted's bad_alloc into a null return.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return counted(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
// The sized forms ignore the size and rely on malloc_usable_size, keeping the same bookkeeping as
// the unsized ones.
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace {

namespace fs = std::filesystem;

// 256 boards, each with 150 objects besides the player, every object with its own code, and tiles
// in short runs of varied elements and colours.
std::unique_ptr<World> largeWorld() {
    // A fixed seed, so every fixture holds the same world and file size.
    std::mt19937 random(2024);
    auto world = newWorld();
    const char* lines[] = {"@guard\r",         "#walk n\r",
                           "/e/e/w\r",         "#if blocked n #shoot s\r",
                           ":touch\r",         "Who goes there?\r",
                           "#give score 10\r", "#send all:wake\r",
                           "#end\r",           "'note\r"};
    for (int b = 0; b < kMaxBoards; ++b) {
        world->boards.push_back(newBoard("Generated board " + std::to_string(b)));
        Board& board = *world->boards.back();
        TileGrid grid;
        // Cells are filled in reading order on a 60-wide grid: n = 61 is x = 1, y = 1.
        for (int n = 0; n < kBoardCells;) {
            int run = 1 + static_cast<int>(random() % 5);
            // Any of the first 24 codes: a file's tiles as raw bytes.
            const Element tile = elementFromByte(static_cast<uint8_t>(random() % 24));
            int colour = static_cast<int>(random() % 256);
            for (int i = 0; i < run && n < kBoardCells; ++i, ++n) grid.set(n % 60, n / 60, tile, colour);
        }
        board.tiles = compressTiles(grid);
        // Elements 1 to kStatusLimit are filled, with slot 0 left as newBoard made it; positions
        // follow the same 60-wide order, so i = 61 goes to (2, 2).
        for (int i = 1; i <= kStatusLimit; ++i) {
            StatusElement e = newObjectElement(1 + i % 60, 1 + i / 60, 2, Element::Empty, 0x0F);
            std::string code;
            // The code is 200 to 359 bytes, made of whole lines and then cut to length, so the
            // last line may end partway through.
            std::size_t length = 200 + random() % 160;
            while (code.size() < length) code += lines[random() % 10];
            code.resize(length);
            e.code.assign(code.begin(), code.end());
            // The longest code, 359 bytes, fits in int16_t.
            e.codeLength = static_cast<int16_t>(code.size());
            board.elements[i] = std::move(e);
        }
        board.info.lastStatus = kStatusLimit;
    }
    world->header.lastBoard = kMaxBoards - 1;
    return world;
}

// Holds the saved large world and its size for all three benchmarks; the directory is removed when
// the fixture is destroyed at exit.
struct Fixture {
    fs::path dir;
    fs::path source;
    std::size_t fileSize = 0;

    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "morvane-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        source = dir / "large.zzt";
        if (saveWorld(source.string(), *largeWorld()) != -1) std::abort();
        fileSize = fs::file_size(source);
    }
    ~Fixture() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

// A function-local static, so the world is generated and saved once, on first use, before any
// timed loop runs.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Read the whole file, then write it beside the target, flush it to disk and rename it over the
// target: the same disk work as a save, with no parsing or building of records.
void plainCopy(const fs::path& from, const fs::path& to) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (!in) std::abort();
    // The whole file is read into memory, as a load would read it.
    std::vector<uint8_t> bytes(fs::file_size(from));
    if (std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size()) std::abort();
    std::fclose(in);

    // Writing to a sibling .tmp file and then renaming it keeps the target from ever being partly
    // written.
    fs::path temporary = to.string() + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) std::abort();
    const uint8_t* at = bytes.data();
    std::size_t left = bytes.size();
    // write may accept fewer bytes than asked for; the loop advances past what was written, and
    // zero or an error aborts.
    while (left > 0) {
        ssize_t n = ::write(fd, at, left);
        if (n <= 0) std::abort();
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    // fsync before rename, so the data is on disk before the name points to it.
    if (::fsync(fd) != 0 || ::close(fd) != 0) std::abort();
    if (std::rename(temporary.c_str(), to.c_str()) != 0) std::abort();
    // Syncing the directory makes the rename itself durable; a failure here is ignored.
    int dirFd = ::open(to.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

// A null world or a save result other than -1 aborts.
void loadThenSave(const fs::path& from, const fs::path& to) {
    auto world = loadWorld(from.string());
    if (!world || saveWorld(to.string(), *world) != -1) std::abort();
}

void BM_PlainReadWrite(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) plainCopy(f.source, f.dir / "plain.zzt");
    // Reports throughput as the file's size once per iteration.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.fileSize));
}

void BM_LoadThenSave(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) loadThenSave(f.source, f.dir / "saved.zzt");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.fileSize));
}

// Both in every iteration, so the ratio comes from one run under the same disk conditions.
void BM_LoadThenSaveVersusPlain(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Fixture& f = fixture();
    double plainSeconds = 0;
    double worldSeconds = 0;
    std::size_t peakOverBaseline = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        plainCopy(f.source, f.dir / "plain.zzt");
        auto t1 = Clock::now();
        // Taken after plainCopy has freed its buffer, so the peak measured next is only what
        // loadThenSave adds.
        std::size_t baseline = heapInUse;
        heapPeak = baseline;
        loadThenSave(f.source, f.dir / "saved.zzt");
        auto t2 = Clock::now();
        // The largest extra heap use across iterations is kept, not the mean.
        peakOverBaseline = std::max(peakOverBaseline, heapPeak - baseline);
        plainSeconds += std::chrono::duration<double>(t1 - t0).count();
        worldSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    double iterations = static_cast<double>(state.iterations());
    const double mb = 1024.0 * 1024.0;
    state.counters["plain_ms"] = plainSeconds / iterations * 1000;
    state.counters["world_ms"] = worldSeconds / iterations * 1000;
    // World time over plain time: 0.3 s against 0.1 s gives 3.
    state.counters["ratio"] = worldSeconds / plainSeconds;
    state.counters["file_MB"] = static_cast<double>(f.fileSize) / mb;
    state.counters["peak_heap_MB"] = static_cast<double>(peakOverBaseline) / mb;
    // Peak extra heap per byte of file: 40 MB used for a 10 MB file gives 4.
    state.counters["peak_per_file_size"] = static_cast<double>(peakOverBaseline) / static_cast<double>(f.fileSize);
}

BENCHMARK(BM_PlainReadWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadThenSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadThenSaveVersusPlain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
