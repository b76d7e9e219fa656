#include "app/extended/text_entry.h"

#include <algorithm>
#include <array>

#include "app/board_ops.h"
#include "app/key_table.h"
#include "screen/board_view.h"
#include "screen/dialogs.h"
#include "screen/screen_layout.h"
#include "world/elements.h"

namespace {

constexpr int kMarkColumn = 69;
constexpr int kMarkRow = 12;

// The text element of a foreground colour's hue; black and grey both give white on black.
Element textElement(int foreground) {
    static constexpr std::array<Element, 8> kByHue = {Element::TextWhite, Element::TextBlue, Element::TextGreen,
                                                      Element::TextCyan,  Element::TextRed,  Element::TextPurple,
                                                      Element::TextBrown, Element::TextWhite};
    return kByHue[foreground & 7];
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
    if (!isPlayerCell(state, x, y)) {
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

template <int dx, int dy>
void arrowKey(Editor& editor, int) {
    arrowMove(editor, dx, dy);
}

void typeKey(Editor& editor, int code) { typeCharacter(editor, code); }
void backspaceKey(Editor& editor, int) { backspace(editor); }
void endKey(Editor& editor, int) { setTextEntry(editor, false); }

void nextRowKey(Editor& editor, int) {
    moveCursorTo(editor, editor.extended->textReturnColumn, editor.state.cursorY + 1);
}

void pickCharacterKey(Editor& editor, int) {
    const int character = selectCharacter(*editor.display);
    redrawScreen(editor);  // the picker covered the board
    drawTextEntryMark(editor);
    typeCharacter(editor, character);
}

// Every key text entry holds; any other goes on to extended mode and the board editor.
constexpr KeyRow kTextEntryKeys[] = {
    {kAnyCharacter, KeyForm::Plain, typeKey},
    {key::Backspace, KeyForm::Plain, backspaceKey},
    {key::Enter, KeyForm::Plain, nextRowKey},
    {key::CtrlA, KeyForm::Plain, pickCharacterKey},
    {key::Esc, KeyForm::Plain, endKey},
    {key::F4, KeyForm::AfterZero, endKey},
    {key::Up, KeyForm::AfterZero, arrowKey<0, -1>},
    {key::Down, KeyForm::AfterZero, arrowKey<0, 1>},
    {key::Left, KeyForm::AfterZero, arrowKey<-1, 0>},
    {key::Right, KeyForm::AfterZero, arrowKey<1, 0>},
    {key::AltUp, KeyForm::AfterZero, arrowKey<0, -5>},
    {key::AltDown, KeyForm::AfterZero, arrowKey<0, 5>},
    {key::AltLeft, KeyForm::AfterZero, arrowKey<-10, 0>},
    {key::AltRight, KeyForm::AfterZero, arrowKey<10, 0>},
};

}  // namespace

void toggleTextEntry(Editor& editor) {
    if (editor.extended) setTextEntry(editor, !editor.extended->textEntry);
}

KeyRows textEntryKeyRows() { return kTextEntryKeys; }

void drawTextEntryMark(Editor& editor) {
    if (!editor.extended) return;
    editor.display->print(kMarkColumn, kMarkRow, editor.extended->textEntry ? kLitColour : kPanelColour, "Enter Text");
}
