#include "app/extended/block_ops.h"

#include <algorithm>
#include <utility>

#include "app/board_ops.h"
#include "world/board_properties.h"
#include "world/elements.h"

namespace {

// What the player's cell is copied as.
constexpr int kEmptyCellColour = 0x07;


// The element whose cell the map gives it, as the board view and plotting see it; 0 for none.
int elementAt(const Editor& editor, int x, int y) {
    const int index = editor.map.at(x, y);
    return index <= currentBoard(editor).info.lastStatus ? index : 0;
}

// `link` (a leader or follower) renumbered through `renumbered`, -1 when it names nothing kept.
int relink(int link, const std::vector<int>& renumbered) {
    if (link < 0 || link >= static_cast<int>(renumbered.size())) return -1;
    return renumbered[static_cast<std::size_t>(link)];
}

void relinkChain(StatusElement& element, const std::vector<int>& renumbered) {
    setLeader(element, relink(leader(element), renumbered));
    setFollower(element, relink(follower(element), renumbered));
}

}  // namespace

BlockRect blockBetween(int x0, int y0, int x1, int y1) {
    const auto column = [](int x) { return std::clamp(x, 0, kBoardWidth - 1); };
    const auto row = [](int y) { return std::clamp(y, 0, kBoardHeight - 1); };
    return {column(std::min(x0, x1)), row(std::min(y0, y1)), column(std::max(x0, x1)), row(std::max(y0, y1))};
}

void copyBlock(const Editor& editor, const BlockRect& block, Clipboard& clipboard) {
    const Board& board = currentBoard(editor);
    clipboard = Clipboard{};
    clipboard.width = block.width();
    clipboard.height = block.height();
    clipboard.cells.resize(static_cast<std::size_t>(clipboard.width * clipboard.height));

    // Clipboard index of each board element copied, taken in table order.
    std::vector<int> copiedAs(static_cast<std::size_t>(board.info.lastStatus) + 1, -1);
    for (int j = 1; j <= board.info.lastStatus && j < kStatusSlots; ++j) {
        const int x = board.elements[j].x - 1;
        const int y = board.elements[j].y - 1;
        if (!onBoard(x, y) || !block.contains(x, y) || isPlayerCell(editor.state, x, y)) continue;
        if (elementAt(editor, x, y) != j) continue;  // hidden under another element on its cell
        copiedAs[static_cast<std::size_t>(j)] = static_cast<int>(clipboard.elements.size());
        clipboard.elements.push_back(standaloneCopy(board, j));
    }
    for (StatusElement& element : clipboard.elements) relinkChain(element, copiedAs);

    for (int y = block.top; y <= block.bottom; ++y) {
        for (int x = block.left; x <= block.right; ++x) {
            ClipCell& cell =
                clipboard.cells[static_cast<std::size_t>((y - block.top) * clipboard.width + x - block.left)];
            if (isPlayerCell(editor.state, x, y)) {
                cell = {Element::Empty, kEmptyCellColour, -1};
                continue;
            }
            cell = {editor.grid.element(x, y), editor.grid.colour(x, y), -1};
            const int index = elementAt(editor, x, y);
            if (index != 0) cell.status = copiedAs[static_cast<std::size_t>(index)];
        }
    }
}

void eraseBlock(Editor& editor, const BlockRect& block) {
    for (int y = block.top; y <= block.bottom; ++y) {
        for (int x = block.left; x <= block.right; ++x) {
            if (isPlayerCell(editor.state, x, y)) continue;
            // A loaded board may stack elements on a cell: all of them go.
            for (int guard = 0; editor.map.at(x, y) != 0 && guard < kStatusSlots; ++guard)
                removeStatusElement(editor, x, y);
            plotSlotAt(editor, x, y, kEmptySlot);
        }
    }
}

void fillBlock(Editor& editor, const BlockRect& block) {
    for (int y = block.top; y <= block.bottom; ++y)
        for (int x = block.left; x <= block.right; ++x)
            if (!isPlayerCell(editor.state, x, y)) plotSlotAt(editor, x, y, editor.state.pattern);
}

void flipBlock(Editor& editor, const BlockRect& block, bool leftRight) {
    const auto mirrored = [&](int x, int y) {
        return leftRight ? std::pair{block.left + block.right - x, y} : std::pair{x, block.top + block.bottom - y};
    };
    // The tiles: each pair of mirrored cells swapped once.
    for (int y = block.top; y <= block.bottom; ++y) {
        for (int x = block.left; x <= block.right; ++x) {
            const auto [mx, my] = mirrored(x, y);
            if (my * kBoardWidth + mx <= y * kBoardWidth + x) continue;
            const Element tile = editor.grid.element(x, y);
            const int colour = editor.grid.colour(x, y);
            editor.grid.set(x, y, editor.grid.element(mx, my), editor.grid.colour(mx, my));
            editor.grid.set(mx, my, tile, colour);
        }
    }
    // Every element standing in the block, the player and stacked ones included, goes with its cell.
    Board& board = currentBoard(editor);
    for (int j = 0; j <= board.info.lastStatus && j < kStatusSlots; ++j) {
        StatusElement& element = board.elements[j];
        if (!onBoard(element.x - 1, element.y - 1) || !block.contains(element.x - 1, element.y - 1)) continue;
        const auto [mx, my] = mirrored(element.x - 1, element.y - 1);
        element.x = static_cast<uint8_t>(mx + 1);
        element.y = static_cast<uint8_t>(my + 1);
        if (leftRight)
            element.stepX = static_cast<int16_t>(-element.stepX);
        else
            element.stepY = static_cast<int16_t>(-element.stepY);
    }
    EditorState& state = editor.state;
    if (onBoard(state.playerX, state.playerY) && block.contains(state.playerX, state.playerY)) {
        const auto [mx, my] = mirrored(state.playerX, state.playerY);
        state.playerX = mx;
        state.playerY = my;
    }
    rebuildStatusMap(editor);
}

int pasteClipboard(Editor& editor, const Clipboard& clipboard, int x, int y) {
    if (clipboard.empty()) return 0;
    Board& board = currentBoard(editor);

    // The cells that take part: on the board and not the player's.
    struct Target {
        int x, y;
        const ClipCell* cell;
    };
    std::vector<Target> targets;
    for (int dy = 0; dy < clipboard.height; ++dy) {
        for (int dx = 0; dx < clipboard.width; ++dx) {
            const int tx = x + dx;
            const int ty = y + dy;
            if (!onBoard(tx, ty) || isPlayerCell(editor.state, tx, ty)) continue;
            targets.push_back({tx, ty, &clipboard.at(dx, dy)});
        }
    }

    // Which copied elements find room. One that replaces an element on its cell always does; the others
    // share what is left of the limit once the elements under plain cells are gone.
    const std::size_t copied = clipboard.elements.size();
    std::vector<const Target*> targetOf(copied, nullptr);
    int freed = 0;
    for (const Target& target : targets) {
        const bool occupied = elementAt(editor, target.x, target.y) != 0;
        if (target.cell->status >= 0 && static_cast<std::size_t>(target.cell->status) < copied)
            targetOf[static_cast<std::size_t>(target.cell->status)] = &target;
        else if (occupied)
            ++freed;
    }
    int room = std::max(0, kStatusLimit - board.info.lastStatus + freed);
    std::vector<bool> placed(copied, false);
    int notPlaced = 0;
    for (std::size_t k = 0; k < copied; ++k) {
        const Target* target = targetOf[k];
        if (target == nullptr) continue;  // dropped off the board or on the player's cell
        if (elementAt(editor, target->x, target->y) != 0) {
            placed[k] = true;
        } else if (room > 0) {
            placed[k] = true;
            --room;
        } else {
            ++notPlaced;
        }
    }

    // Tiles first, each taking the place of the element under it; cells of elements without room stay.
    for (const Target& target : targets) {
        const int k = target.cell->status;
        if (k >= 0 && static_cast<std::size_t>(k) < copied && !placed[static_cast<std::size_t>(k)]) continue;
        if (elementAt(editor, target.x, target.y) != 0) removeStatusElement(editor, target.x, target.y);
        editor.grid.set(target.x, target.y, target.cell->element, target.cell->colour);
    }

    // Then the elements, appended in their clipboard order, their chain links naming the new copies.
    std::vector<int> newIndex(copied, -1);
    int next = board.info.lastStatus;
    for (std::size_t k = 0; k < copied; ++k)
        if (placed[k]) newIndex[k] = ++next;
    for (std::size_t k = 0; k < copied; ++k) {
        if (!placed[k] || newIndex[k] >= kStatusSlots) continue;
        StatusElement element = clipboard.elements[k];
        element.x = static_cast<uint8_t>(targetOf[k]->x + 1);
        element.y = static_cast<uint8_t>(targetOf[k]->y + 1);
        relinkChain(element, newIndex);
        board.elements[static_cast<std::size_t>(newIndex[k])] = std::move(element);
        board.info.lastStatus = static_cast<uint16_t>(newIndex[k]);
        editor.map.set(targetOf[k]->x, targetOf[k]->y, newIndex[k]);
    }
    return notPlaced;
}
