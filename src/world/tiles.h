// The expanded board being edited, its cell-to-element index, and run-length tile compression.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/element.h"
#include "world/world.h"

// 25 rows of 60 cells, two bytes a cell (element, colour); cell (x, y) at byte y*120 + x*2.
struct TileGrid {
    std::array<uint8_t, kBoardCells * 2> bytes{};

    Element element(int x, int y) const { return elementFromByte(bytes[y * 120 + x * 2]); }
    uint8_t colour(int x, int y) const { return bytes[y * 120 + x * 2 + 1]; }
    void set(int x, int y, Element element, int colour) {
        bytes[y * 120 + x * 2] = elementByte(element);
        bytes[y * 120 + x * 2 + 1] = static_cast<uint8_t>(colour);
    }
};

// Column-major: the entry of cell (x, y) at x*25 + y holds the index of the element standing there, 0 for none.
struct StatusMap {
    std::array<uint8_t, kBoardCells> entries{};

    uint8_t at(int x, int y) const { return entries[x * kBoardHeight + y]; }
    void set(int x, int y, int index) { entries[x * kBoardHeight + y] = static_cast<uint8_t>(index); }
    void clear() { entries.fill(0); }
};

// Fills `map` from the board's element table: each element standing on the board enters its cell,
// a later element on the same cell replacing an earlier one; element 0 (the player) is never entered.
void buildStatusMap(const Board& board, StatusMap& map);

std::vector<uint8_t> compressTiles(const TileGrid& grid);
// Writes the cells the data describes from cell 0 on, never past cell 1499; -1, or 0 without a grid.
int expandTiles(const uint8_t* data, std::size_t length, TileGrid* grid);
// Bytes up to and including the triple with which the cell total reaches 1500; never past `length`
// (a run that stops short of 1500 cells yields the whole length rounded down to triples).
std::size_t compressedSize(const uint8_t* data, std::size_t length);
