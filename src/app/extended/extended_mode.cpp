#include "app/extended/extended_mode.h"

#include "app/extended/extended_state.h"

void dispatchExtendedKey(Editor& editor, int code, bool extended) { dispatchKey(editor, code, extended); }

void drawExtendedPanel(Editor& editor) { (void)editor; }
