// Extended mode (morvane -x): settings dialogs, text entry, every element, undo, board size.
// The specified editor calls in here only when it runs with the option.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/editor.h"
#include "app/key_table.h"

// Steps kept in each board's undo history; the oldest goes when a new one would pass this.
constexpr std::size_t kUndoLimit = 1000;
// The largest board record the game handles safely, in bytes after its size field.
constexpr std::size_t kGameBoardLimit = 20000;

// Carries out one key in extended mode, looked up in the table of a mode holding the keyboard (text
// entry, block marking, which ignores every key it lacks), then in extended mode's own keys, then in the board
// editor's; each change is kept in the current board's undo history as the key's row says.
void dispatchExtendedKey(Editor& editor, int code, bool afterZero);

// While a mode holds the keyboard, carries out a key its table names and returns its row; any other
// key ends a typed run and gives null.
const KeyRow* runHeldKey(Editor& editor, int code, bool afterZero);

// What extended mode adds to the screen after a full redraw (the size line, the text entry mark).
void drawExtendedPanel(Editor& editor);

// Save As wrote the world: nothing is unsaved any more, and the prompt area tells how many boards
// pass the game's limit.
void noteWorldWritten(Editor& editor);

// The current board and the world header as stored before a key, to tell afterwards whether the key
// changed them and to undo that.
struct EditSnapshot {
    int board = 0;
    std::vector<uint8_t> boardBytes;  // empty when the board cannot be stored
    std::vector<uint8_t> header;
};
EditSnapshot takeEditSnapshot(Editor& editor);
// Compares the board and header with `before`; when they differ, keeps `before` as one undo step of
// its board (or, with `joinOpenStep`, lets the step on top stand for this change too), clears what
// could be redone and marks the world unsaved. True when something changed.
bool recordEdit(Editor& editor, const EditSnapshot& before, bool joinOpenStep = false);
void undoCommand(Editor& editor);
void redoCommand(Editor& editor);

// The bytes of the board's record after its size field, the size the board is stored with; 0 when
// it cannot be stored at all.
std::size_t storedBoardSize(const Board& board);
