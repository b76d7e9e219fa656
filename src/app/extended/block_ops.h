// Blocks in extended mode: a rectangle of the current board copied, cut, erased, filled or mirrored,
// and the clipboard pasted at the cursor. The player never leaves its cell except by a mirror, which
// carries it along with every status element of the block.
#pragma once

#include "app/editor.h"
#include "app/extended/clipboard.h"

// A rectangle of board cells, corners included.
struct BlockRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The rectangle with corners (x0, y0) and (x1, y1), held to the board.
BlockRect blockBetween(int x0, int y0, int x1, int y1);

// Replaces `clipboard` by the block: each cell's tile and the status element standing on it, the
// player's cell as an empty one.
void copyBlock(const Editor& editor, const BlockRect& block, Clipboard& clipboard);
// Every cell but the player's gets what the Delete key plots, and loses every status element on it.
void eraseBlock(Editor& editor, const BlockRect& block);
// Every cell but the player's gets the current pattern, as Space plots it.
void fillBlock(Editor& editor, const BlockRect& block);
// Mirrors the block in place, left to right or top to bottom; status elements move with their cells
// and the step across the mirror's axis turns round.
void flipBlock(Editor& editor, const BlockRect& block, bool leftRight);
// Pastes the clipboard with its top-left corner at (x, y). Returns how many status elements were not
// placed because the board had no room for them.
int pasteClipboard(Editor& editor, const Clipboard& clipboard, int x, int y);
