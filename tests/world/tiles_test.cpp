#include "world/tiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

std::vector<uint8_t> triple(int count, int code, int colour) {
    return {static_cast<uint8_t>(count), static_cast<uint8_t>(code), static_cast<uint8_t>(colour)};
}

std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Five full runs of empty tiles: 1275 cells, the rest to be supplied by the caller.
std::vector<uint8_t> fiveFullRuns() {
    std::vector<uint8_t> out;
    for (int i = 0; i < 5; ++i) out = concat({out, triple(255, 0, 0)});
    return out;
}

// Heap copies sized exactly, so a read or write past the end is caught by the address sanitizer.
// The grid holds whatever bytes the file gave: these tests write and read element codes as bytes.
Element raw(int code) { return elementFromByte(static_cast<uint8_t>(code)); }
int codeAt(const TileGrid& grid, int x, int y) { return elementByte(grid.element(x, y)); }

std::unique_ptr<uint8_t[]> exactCopy(const std::vector<uint8_t>& bytes) {
    auto copy = std::make_unique<uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), copy.get());
    return copy;
}

TEST(CompressTiles, KnownGridsGiveTheirRuns) {
    TileGrid uniform;
    for (int y = 0; y < kBoardHeight; ++y)
        for (int x = 0; x < kBoardWidth; ++x) uniform.set(x, y, raw(21), 0x0E);
    EXPECT_EQ(compressTiles(uniform), concat({triple(255, 21, 14), triple(255, 21, 14), triple(255, 21, 14),
                                              triple(255, 21, 14), triple(255, 21, 14), triple(225, 21, 14)}));

    TileGrid fresh;
    fresh.set(0, 0, raw(4), 0x1F);
    EXPECT_EQ(compressTiles(fresh), concat({triple(1, 4, 0x1F), fiveFullRuns(), triple(224, 0, 0)}));
}

TEST(CompressTiles, EveryCellDifferentGivesSingleCellRuns) {
    // Alternate the element code on one grid and the colour alone on the other.
    for (bool colourOnly : {false, true}) {
        TileGrid grid;
        for (int n = 0; n < kBoardCells; ++n) grid.set(n % 60, n / 60, raw(colourOnly ? 22 : n % 2), colourOnly ? n % 2 : 5);
        std::vector<uint8_t> data = compressTiles(grid);
        ASSERT_EQ(data.size(), 3u * kBoardCells) << colourOnly;
        for (std::size_t i = 0; i < data.size(); i += 3) ASSERT_EQ(data[i], 1) << i;
        EXPECT_EQ(compressedSize(data.data(), data.size()), data.size());
    }
}

TEST(CompressTiles, RunsFollowRowsAndSplitOnColour) {
    TileGrid grid;
    grid.set(59, 0, raw(9), 3);  // last cell of row 0 ...
    grid.set(0, 1, raw(9), 3);   // ... joins the first of row 1
    grid.set(1, 1, raw(9), 4);   // same element, other colour: a run of its own
    EXPECT_EQ(compressTiles(grid), concat({triple(59, 0, 0), triple(2, 9, 3), triple(1, 9, 4), fiveFullRuns(),
                                           triple(1500 - 62 - 1275, 0, 0)}));
}

TEST(ExpandTiles, GivesBackEveryCompressedGrid) {
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        TileGrid grid;
        // Few distinct values so that runs of every length, across rows, appear.
        std::uniform_int_distribution<int> value(0, round % 2 ? 1 : 3);
        for (auto& byte : grid.bytes) byte = static_cast<uint8_t>(value(random));
        std::vector<uint8_t> data = compressTiles(grid);
        auto back = std::make_unique<TileGrid>();
        EXPECT_EQ(expandTiles(data.data(), data.size(), back.get()), -1);
        ASSERT_EQ(back->bytes, grid.bytes) << round;
    }
}

TEST(ExpandTiles, WithoutAGridDoesNothing) {
    std::vector<uint8_t> data = concat({fiveFullRuns(), triple(225, 0, 0)});
    EXPECT_EQ(expandTiles(data.data(), data.size(), nullptr), 0);
}

TEST(ExpandTiles, ZeroCountRunsWriteNothingButCount) {
    std::vector<uint8_t> data =
        concat({triple(0, 7, 7), triple(2, 5, 1), triple(0, 9, 9), fiveFullRuns(), triple(223, 6, 2)});
    EXPECT_EQ(compressedSize(data.data(), data.size()), data.size());
    auto grid = std::make_unique<TileGrid>();
    expandTiles(data.data(), data.size(), grid.get());
    EXPECT_EQ(codeAt(*grid, 0, 0), 5);
    EXPECT_EQ(grid->colour(1, 0), 1);
    EXPECT_EQ(codeAt(*grid, 2, 0), 0);
    EXPECT_EQ(codeAt(*grid, 59, 24), 6);
    EXPECT_EQ(grid->colour(59, 24), 2);
}

TEST(ExpandTiles, RunPastTheLastCellIsCutAtTheGridEnd) {
    // The last run claims 255 cells where only 225 remain; bytes after it are not tile data.
    std::vector<uint8_t> data = concat({fiveFullRuns(), triple(255, 7, 0x4C), triple(9, 9, 9)});
    EXPECT_EQ(compressedSize(data.data(), data.size()), 18u);
    auto exact = exactCopy(data);
    auto grid = std::make_unique<TileGrid>();
    EXPECT_EQ(expandTiles(exact.get(), data.size(), grid.get()), -1);
    EXPECT_EQ(codeAt(*grid, 0, 0), 0);
    EXPECT_EQ(codeAt(*grid, 14, 21), 0);  // cell 1274
    EXPECT_EQ(codeAt(*grid, 15, 21), 7);  // cell 1275
    EXPECT_EQ(grid->colour(59, 24), 0x4C);
}

TEST(CompressedSize, NeverReadsPastTheGivenLength) {
    struct Case {
        std::vector<uint8_t> data;
        std::size_t expected;
    };
    const Case cases[] = {
        {{}, 0},
        {{200, 1}, 0},                                        // not even one whole triple
        {concat({triple(255, 0, 0), triple(255, 0, 0)}), 6},  // stops short of 1500 cells
        {concat({triple(255, 0, 0), {9}}), 3},                // a trailing partial triple is not read
        {concat({fiveFullRuns(), triple(225, 0, 0), triple(1, 1, 1)}), 18},
    };
    for (const Case& c : cases) {
        auto exact = exactCopy(c.data);
        EXPECT_EQ(compressedSize(exact.get(), c.data.size()), c.expected) << c.data.size();
        auto grid = std::make_unique<TileGrid>();
        expandTiles(exact.get(), c.data.size(), grid.get());
    }
}

}  // namespace
