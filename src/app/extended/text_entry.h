// Text entry (F4 in extended mode): typed characters become text tiles at the cursor.
#pragma once

#include "app/editor.h"
#include "app/key_table.h"

// F4: turns text entry on or off.
void toggleTextEntry(Editor& editor);
// The keys text entry holds while it is on (characters, Backspace, Enter, arrows, Ctrl+A, Esc, F4).
KeyRows textEntryKeyRows();
// The panel's "Enter Text" row, lit while text entry is on.
void drawTextEntryMark(Editor& editor);
