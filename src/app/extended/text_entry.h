// Text entry (F4 in extended mode): typed characters become text tiles at the cursor.
#pragma once

#include "app/editor.h"

// F4: turns text entry on or off.
void toggleTextEntry(Editor& editor);
// While text entry is on, carries out a key it owns (characters, Backspace, Enter, arrows, Ctrl+A,
// Esc, F4) and returns true; false for a key it leaves to the board editor.
bool textEntryKey(Editor& editor, int code, bool extended);
// The panel's "Enter Text" row, lit while text entry is on.
void drawTextEntryMark(Editor& editor);
