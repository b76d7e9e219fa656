#include "app/extended/extended_mode.h"

#include "app/extended/every_element.h"
#include "app/extended/extended_state.h"
#include "app/extended/settings_commands.h"
#include "app/extended/text_entry.h"

namespace {

bool cursorOnPlayer(const EditorState& state) {
    return state.cursorX == state.playerX && state.cursorY == state.playerY;
}

// The keys extended mode adds; false for a key the specified key table carries out.
bool dispatchAddedKey(Editor& editor, int code, bool extended) {
    if (editor.extended->textEntry && textEntryKey(editor, code, extended)) return true;
    if (extended) {
        switch (code) {
        case key::F4: toggleTextEntry(editor); return true;
        case key::F1:
            if (!cursorOnPlayer(editor.state)) extendedItemsCommand(editor);
            return true;
        case key::F2:
            if (!cursorOnPlayer(editor.state)) extendedCreaturesCommand(editor);
            return true;
        case key::F3:
            if (!cursorOnPlayer(editor.state)) extendedTerrainsCommand(editor);
            return true;
        default: return false;
        }
    }
    switch (code) {
    case 'I':
    case 'i': boardSettingsCommand(editor); return true;
    case 'W':
    case 'w': worldSettingsCommand(editor); return true;
    case 'E':
    case 'e': elementSettingsCommand(editor); return true;
    default: return false;
    }
}

}  // namespace

void dispatchExtendedKey(Editor& editor, int code, bool extended) {
    if (!dispatchAddedKey(editor, code, extended)) dispatchKey(editor, code, extended);
}

void drawExtendedPanel(Editor& editor) { drawTextEntryMark(editor); }
