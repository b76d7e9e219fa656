// The keys of blocks in extended mode: X marks a block, whose own keys then act on it; Ctrl+V pastes.
#pragma once

#include "app/editor.h"
#include "app/key_table.h"

// X: starts a block at the cursor.
void startBlockCommand(Editor& editor);
// The keys block marking holds while a block is marked: the arrows and Alt+arrows move the cursor; C,
// X, Delete, F, H and V act on the block and Esc cancels, each ending the marking. Any other key is
// ignored.
KeyRows blockKeyRows();
// Ctrl+V: pastes the clipboard at the cursor.
void pasteCommand(Editor& editor);
// The marked block highlighted and its keys in the prompt area, while a block is marked.
void drawBlockMarks(Editor& editor);
// The first key after a note in the prompt area takes it away.
void clearPromptNote(Editor& editor);
