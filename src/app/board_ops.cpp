#include "app/board_ops.h"

#include <bitset>
#include <vector>

#include "screen/board_view.h"
#include "world/elements.h"

namespace {


// Backbuffer slots plot in their own colour while default colours are on; fixed slots never do.
int slotColour(const EditorState& state, const PatternBuffer& patterns, int slot) {
    if (slot >= kFixedPatterns && state.defaultColours == 1) return patterns.slots[slot].colour & 0xFF;
    return currentColour(state) & 0xFF;
}

// The highest-index element standing on the cell, as a rebuild of the map would find it.
int topElementAt(const Board& board, int x, int y) {
    for (int j = board.info.lastStatus; j >= 1; --j) {
        const StatusElement& element = board.elements[j];
        if (element.x == x + 1 && element.y == y + 1) return j;
    }
    return 0;
}

}  // namespace

bool plotSlotAt(Editor& editor, int x, int y, int slot) {
    Board& board = currentBoard(editor);
    bool changed = false;
    if (editor.map.at(x, y) != 0) {
        removeStatusElement(editor, x, y);
        changed = true;
    }
    editor.grid.set(x, y, editor.patterns.slots[slot].element, slotColour(editor.state, editor.patterns, slot));
    const StatusElement* source = patternTemplate(editor.patterns, slot);
    if (source != nullptr) {
        changed = true;
        // Checked as "below the limit" so a board loaded past it never grows further.
        if (board.info.lastStatus < kStatusLimit) {
            int index = ++board.info.lastStatus;
            board.elements[index] = *source;
            board.elements[index].x = static_cast<uint8_t>(x + 1);
            board.elements[index].y = static_cast<uint8_t>(y + 1);
            editor.map.set(x, y, index);
        } else {
            // No room for the element the tile needs: the cell is left empty instead.
            editor.grid.set(x, y, Element::Empty, 0x07);
        }
    }
    return changed;
}

void plot(Editor& editor) { plotSlot(editor, editor.state.pattern); }

void plotSlot(Editor& editor, int slot) {
    const EditorState& state = editor.state;
    if (cursorOnPlayer(state)) return;
    if (plotSlotAt(editor, state.cursorX, state.cursorY, slot))
        updatePanel(*editor.display, editor.state, *editor.world, editor.patterns);
}

void eraseAtCursor(Editor& editor) {
    plotSlot(editor, kEmptySlot);
    updatePanel(*editor.display, editor.state, *editor.world, editor.patterns);
    redrawCursorArea(*editor.display, *editor.world, editor.state, editor.grid, editor.map);
}

void floodFillFromCursor(Editor& editor) {
    const EditorState& state = editor.state;
    int x = state.cursorX;
    int y = state.cursorY;
    const Element start = editor.grid.element(x, y);
    const int colour = editor.grid.colour(x, y);
    const Element fill = editor.patterns.slots[state.pattern].element;
    if (fill == start && slotColour(state, editor.patterns, state.pattern) == colour) return;
    floodFill(editor, x, y, start, colour);
    updatePanel(*editor.display, editor.state, *editor.world, editor.patterns);
    drawBoard(*editor.display, *editor.world, editor.state, editor.grid, editor.map);
}

void floodFill(Editor& editor, int x, int y, Element start, int startColour) {
    if (!onBoard(x, y)) return;
    startColour &= 0xFF;
    const bool needsElement = patternTemplate(editor.patterns, editor.state.pattern) != nullptr;

    // Depth first with an explicit stack: each frame is a written cell and the next neighbour to try,
    // so the cells are visited exactly as a recursion would visit them, without its depth.
    struct Frame {
        int x, y, next;
    };
    static constexpr int stepX[4] = {-1, 1, 0, 0};  // left, right, up, down
    static constexpr int stepY[4] = {0, 0, -1, 1};
    std::bitset<kBoardCells> written;
    std::vector<Frame> stack;
    stack.reserve(kBoardCells);

    auto enter = [&](int cx, int cy) {
        if (needsElement && editor.map.at(cx, cy) == 0 && currentBoard(editor).info.lastStatus >= kStatusLimit) return;
        if (isPlayerCell(editor.state, cx, cy)) return;
        plotSlotAt(editor, cx, cy, editor.state.pattern);
        written.set(cy * kBoardWidth + cx);
        stack.push_back(Frame{cx, cy, 0});
    };

    enter(x, y);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == 4) {
            stack.pop_back();
            continue;
        }
        int direction = top.next++;
        int nx = top.x + stepX[direction];
        int ny = top.y + stepY[direction];
        if (!onBoard(nx, ny) || written.test(ny * kBoardWidth + nx)) continue;
        const Element tile = editor.grid.element(nx, ny);
        if (tile != start) continue;
        if (tile != Element::Empty && editor.grid.colour(nx, ny) != startColour) continue;
        enter(nx, ny);
    }
}

void grabTile(Editor& editor) {
    const EditorState& state = editor.state;
    const Board& board = currentBoard(editor);
    int x = state.cursorX;
    int y = state.cursorY;
    int index = editor.map.at(x, y);
    if (index != 0 && index <= board.info.lastStatus) {
        StatusElement copy = standaloneCopy(board, index);
        pushPattern(editor.patterns, editor.grid.element(x, y), editor.grid.colour(x, y), &copy);
    } else {
        pushPattern(editor.patterns, editor.grid.element(x, y), editor.grid.colour(x, y), nullptr);
    }
    updatePanel(*editor.display, editor.state, *editor.world, editor.patterns);
}

void removeStatusElement(Editor& editor, int x, int y) {
    if (!onBoard(x, y)) return;
    Board& board = currentBoard(editor);
    int removed = editor.map.at(x, y);
    if (removed == 0) return;
    int last = board.info.lastStatus;
    if (removed > last) {
        // A map out of step with the table names nothing to remove; bring it back in step.
        rebuildStatusMap(editor);
        return;
    }

    // Bindings follow their element: those above the removed one move down with it, and an element
    // bound to the removed one keeps running that code through a copy of its own.
    for (int j = 0; j <= last; ++j) {
        if (j == removed) continue;
        StatusElement& element = board.elements[j];
        if (element.codeLength >= 0) continue;
        int target = -static_cast<int>(element.codeLength);
        if (target == removed) {
            element = standaloneCopy(board, j);
        } else if (target > removed && target <= last) {
            element.codeLength = static_cast<int16_t>(-(target - 1));
        }
    }

    for (int j = removed; j < last; ++j) board.elements[j] = std::move(board.elements[j + 1]);
    board.elements[last] = StatusElement{};
    for (auto& entry : editor.map.entries)
        if (entry > removed) --entry;
    board.info.lastStatus = static_cast<uint16_t>(last - 1);
    // Another element may still stand on the cell (a loaded board can stack them).
    editor.map.set(x, y, topElementAt(board, x, y));
}

void rebuildStatusMap(Editor& editor) { buildStatusMap(currentBoard(editor), editor.map); }

void enterBoard(Editor& editor) {
    // A board past the last one (a header naming one, a stale choice) opens board 0.
    if (findBoard(*editor.world, editor.state.board) == nullptr) editor.state.board = 0;
    const Board& board = currentBoard(editor);
    // Cleared first so tiles that stop short never show the previous board's cells.
    editor.grid.bytes.fill(0);
    expandTiles(board.tiles.data(), board.tiles.size(), &editor.grid);
    rebuildStatusMap(editor);
    editor.state.playerX = board.elements[0].x - 1;
    editor.state.playerY = board.elements[0].y - 1;
}

void storeBoard(Editor& editor) { currentBoard(editor).tiles = compressTiles(editor.grid); }
