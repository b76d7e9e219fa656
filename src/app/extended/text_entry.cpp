#include "app/extended/text_entry.h"

void toggleTextEntry(Editor& editor) { (void)editor; }
bool textEntryKey(Editor& editor, int code, bool extended) {
    (void)editor;
    (void)code;
    (void)extended;
    return false;
}
void drawTextEntryMark(Editor& editor) { (void)editor; }
