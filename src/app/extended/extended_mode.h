// Extended mode (morvane -x): settings dialogs, text entry, every element, undo, board size.
// The specified editor calls in here only when it runs with the option.
#pragma once

#include <cstddef>
#include <string>

#include "app/editor.h"
#include "app/key_table.h"

// The largest board record the game handles safely, in bytes after its size field.
constexpr std::size_t kGameBoardLimit = 20000;

// Carries out one key in extended mode, looked up in the table of a mode holding the keyboard (text
// entry, block marking, which ignores every key it lacks), then in extended mode's own keys, then in the
// board editor's; everything the key changed is kept as one step of the world's undo history, as the key's
// row says.
void dispatchExtendedKey(Editor& editor, int code, bool afterZero);

// While a mode holds the keyboard, carries out a key its table names and returns its row; any other
// key ends a typed run and gives null.
const KeyRow* runHeldKey(Editor& editor, int code, bool afterZero);

// What extended mode adds to the screen after a full redraw (the size line, the text entry mark).
void drawExtendedPanel(Editor& editor);

// Save As wrote the world: nothing is unsaved any more, and the prompt area tells how many boards
// pass the game's limit.
void noteWorldWritten(Editor& editor);

// The file name Save As starts from: a world never saved but named in world settings offers its name.
std::string offeredSaveName(const Editor& editor);

// The bytes of the board's record after its size field, the size the board is stored with; 0 when
// it cannot be stored at all.
std::size_t storedBoardSize(const Board& board);
