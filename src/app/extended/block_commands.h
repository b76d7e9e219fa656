// The keys of blocks in extended mode: X marks a block, whose own keys then act on it; Ctrl+V pastes.
#pragma once

#include "app/editor.h"

// X: starts a block at the cursor.
void startBlockCommand(Editor& editor);
// While a block is marked: the arrows and Alt+arrows move the cursor, C, X, Delete, F, H, V act on the
// block and Esc cancels (each ends the marking); any other key is ignored.
void blockModeKey(Editor& editor, int code, bool extended);
// Ctrl+V: pastes the clipboard at the cursor.
void pasteCommand(Editor& editor);
// The marked block highlighted and its keys in the prompt area, while a block is marked.
void drawBlockMarks(Editor& editor);
// The first key after a note in the prompt area takes it away.
void clearPromptNote(Editor& editor);
