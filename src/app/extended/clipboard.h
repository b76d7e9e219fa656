// What block copy (X then C) keeps for paste (Ctrl+V): a rectangle of cells and the status elements
// standing on them. It outlives boards and worlds: it lasts for the whole run.
#pragma once

#include <vector>

#include "world/elements.h"
#include "world/world.h"

struct ClipCell {
    Element element = Element::Empty;
    int colour = 0;
    int status = -1;  // index into Clipboard::elements, -1 for none
};

struct Clipboard {
    int width = 0;
    int height = 0;
    std::vector<ClipCell> cells;  // row by row, width * height
    // In the order of their indexes on the board they came from; each holds its own code (never a
    // binding), and its leader and follower are indexes into this list, or -1.
    std::vector<StatusElement> elements;

    bool empty() const { return cells.empty(); }
    const ClipCell& at(int x, int y) const { return cells[static_cast<std::size_t>(y * width + x)]; }
};
