#include "app/extended/text_entry.h"

#include <algorithm>
#include <array>

#include "app/board_ops.h"
#include "screen/board_view.h"
#include "screen/dialogs.h"
#include "screen/screen_layout.h"
#include "world/elements.h"

namespace {

constexpr uint8_t kLit = 0x1E;  // as the panel lights "Draw"
constexpr int kMarkColumn = 69;
constexpr int kMarkRow = 12;

// The text element of a foreground colour's hue; black and grey both give white on black.
int textElement(int foreground) {
    static constexpr std::array<int, 8> kByHue = {element::TextWhite, element::TextBlue, element::TextGreen,
                                                  element::TextCyan,  element::TextRed,  element::TextPurple,
                                                  element::TextBrown, element::TextWhite};
    return kByHue[foreground & 7];
}

void showPanel(Editor& editor) { updatePanel(*editor.display, editor.state, *editor.world, editor.patterns); }

void redrawAroundCursor(Editor& editor) {
    redrawCursorArea(*editor.display, *editor.world, editor.state, editor.grid, editor.map);
}

void moveCursorTo(Editor& editor, int x, int y) {
    EditorState& state = editor.state;
    state.cursorX = std::clamp(x, 0, kBoardWidth - 1);
    state.cursorY = std::clamp(y, 0, kBoardHeight - 1);
    editor.display->gotoxy(state.cursorX, state.cursorY);
    showPanel(editor);
}

// A move by an arrow: nothing is written, and Enter comes back to the column it leaves the cursor in.
void arrowMove(Editor& editor, int dx, int dy) {
    moveCursorTo(editor, editor.state.cursorX + dx, editor.state.cursorY + dy);
    editor.extended->textReturnColumn = editor.state.cursorX;
    editor.extended->typingRun = false;
}

// Writes the character as a text tile at the cursor (never on the player's cell) and moves on right.
void typeCharacter(Editor& editor, int character) {
    EditorState& state = editor.state;
    const int x = state.cursorX;
    const int y = state.cursorY;
    if (x != state.playerX || y != state.playerY) {
        const bool hadElement = editor.map.at(x, y) != 0;
        if (hadElement) removeStatusElement(editor, x, y);
        editor.grid.set(x, y, textElement(state.foreground), character & 0xFF);
        if (hadElement) showPanel(editor);
        redrawAroundCursor(editor);  // line walls beside the cell join it no more
    }
    editor.extended->typingRun = true;
    moveCursorTo(editor, x + 1, y);
}

void backspace(Editor& editor) {
    editor.extended->typingRun = true;
    if (editor.state.cursorX == 0) return;
    moveCursorTo(editor, editor.state.cursorX - 1, editor.state.cursorY);
    eraseAtCursor(editor);
}

void setTextEntry(Editor& editor, bool on) {
    ExtendedState& extended = *editor.extended;
    extended.textEntry = on;
    extended.typingRun = false;
    if (on) extended.textReturnColumn = editor.state.cursorX;
    drawTextEntryMark(editor);
}

bool extendedTextKey(Editor& editor, int code) {
    switch (code) {
    case key::F4: setTextEntry(editor, false); return true;
    case key::Up: arrowMove(editor, 0, -1); return true;
    case key::Down: arrowMove(editor, 0, 1); return true;
    case key::Left: arrowMove(editor, -1, 0); return true;
    case key::Right: arrowMove(editor, 1, 0); return true;
    case key::AltUp: arrowMove(editor, 0, -5); return true;
    case key::AltDown: arrowMove(editor, 0, 5); return true;
    case key::AltLeft: arrowMove(editor, -10, 0); return true;
    case key::AltRight: arrowMove(editor, 10, 0); return true;
    default: return false;
    }
}

}  // namespace

void toggleTextEntry(Editor& editor) {
    if (editor.extended) setTextEntry(editor, !editor.extended->textEntry);
}

bool textEntryKey(Editor& editor, int code, bool extended) {
    if (!editor.extended || !editor.extended->textEntry) return false;
    bool owned = true;
    if (extended) {
        owned = extendedTextKey(editor, code);
    } else if (code >= 1 && code <= 255 && !key::isControlKeyCode(code)) {
        typeCharacter(editor, code);  // "§" (21) and the other glyphs below 32 that are no key type too
    } else {
        switch (code) {
        case key::Esc: setTextEntry(editor, false); break;
        case key::Backspace: backspace(editor); break;
        case key::Enter: moveCursorTo(editor, editor.extended->textReturnColumn, editor.state.cursorY + 1); break;
        case key::CtrlA: {
            const int character = selectCharacter(*editor.display);
            redrawScreen(editor);  // the picker covered the board
            drawTextEntryMark(editor);
            typeCharacter(editor, character);
            break;
        }
        default: owned = false; break;
        }
    }
    // Any other key is a change of its own, never part of the typed run.
    if (!owned) editor.extended->typingRun = false;
    return owned;
}

void drawTextEntryMark(Editor& editor) {
    if (!editor.extended) return;
    editor.display->print(kMarkColumn, kMarkRow, editor.extended->textEntry ? kLit : kPanelColour, "Enter Text");
}
