// Run-length compression of a board's 1500 tiles into (count, element code, colour) triples.
#include "world/tiles.h"

#include <algorithm>

std::vector<uint8_t> compressTiles(const TileGrid& grid) {
    constexpr std::size_t kGrowth = 512;
    std::vector<uint8_t> out;
    out.reserve(kGrowth);
    const uint8_t* cells = grid.bytes.data();
    int total = 0;
    while (total < kBoardCells) {
        uint8_t code = cells[total * 2];
        uint8_t colour = cells[total * 2 + 1];
        int run = 1;
        while (run < 255 && total + run < kBoardCells && cells[(total + run) * 2] == code &&
               cells[(total + run) * 2 + 1] == colour) {
            ++run;
        }
        // Grow in fixed steps rather than per run, so a board costs only a handful of allocations.
        if (out.size() + 3 > out.capacity()) out.reserve(out.capacity() + kGrowth);
        out.push_back(static_cast<uint8_t>(run));
        out.push_back(code);
        out.push_back(colour);
        total += run;
    }
    return out;
}

std::size_t compressedSize(const uint8_t* data, std::size_t length) {
    if (data == nullptr) return 0;
    std::size_t total = 0;
    std::size_t offset = 0;
    while (offset + 3 <= length) {
        total += data[offset];
        offset += 3;
        if (total >= static_cast<std::size_t>(kBoardCells)) return offset;
    }
    return offset;
}

int expandTiles(const uint8_t* data, std::size_t length, TileGrid* grid) {
    if (grid == nullptr) return 0;
    std::size_t size = compressedSize(data, length);
    int cell = 0;
    for (std::size_t offset = 0; offset < size && cell < kBoardCells; offset += 3) {
        // A last run that carries the total past 1500 is cut at the end of the grid.
        int run = std::min<int>(data[offset], kBoardCells - cell);
        uint8_t code = data[offset + 1];
        uint8_t colour = data[offset + 2];
        for (int i = 0; i < run; ++i, ++cell) {
            grid->bytes[cell * 2] = code;
            grid->bytes[cell * 2 + 1] = colour;
        }
    }
    return -1;
}

void buildStatusMap(const Board& board, StatusMap& map) {
    map.clear();
    int last = board.info.lastStatus;
    if (last >= kStatusSlots) last = kStatusSlots - 1;
    for (int j = 0; j <= last; ++j) {
        const StatusElement& element = board.elements[j];
        if (element.x >= 1 && element.x <= kBoardWidth && element.y >= 1 && element.y <= kBoardHeight)
            map.set(element.x - 1, element.y - 1, j);
    }
}
