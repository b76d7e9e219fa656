// Extended mode (morvane -x): settings dialogs, text entry, every element, undo, board size.
// The specified editor calls in here only when it runs with the option.
#pragma once

#include "app/editor.h"

// Carries out one key in extended mode: its own keys first, then the specified key table, with each
// change kept in the current board's undo history.
void dispatchExtendedKey(Editor& editor, int code, bool extended);

// What extended mode adds to the screen after a full redraw (the size line, the text entry mark).
void drawExtendedPanel(Editor& editor);
