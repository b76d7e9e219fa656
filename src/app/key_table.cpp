// The board editor's key table: every key the main loop reads, plain or after the 0 prefix.
#include "app/key_table.h"

#include <algorithm>

#include "app/board_ops.h"
#include "app/code_entry.h"
#include "app/commands.h"
#include "app/placement.h"
#include "screen/board_view.h"

namespace {

// One step of the cursor; in draw mode the cell under it is plotted, also when the edge held it back.
void stepCursor(Editor& editor, int dx, int dy) {
    // Both coordinates are checked together, so a step off either edge leaves the cursor, its
    // screen position and the panel as they were. From x 0, Left gives -1 and nothing moves, yet
    // in draw mode the cell at 0 is plotted once more.
    EditorState& state = editor.state;
    int x = state.cursorX + dx;
    int y = state.cursorY + dy;
    if (x >= 0 && x < kBoardWidth && y >= 0 && y < kBoardHeight) {
        state.cursorX = x;
        state.cursorY = y;
        editor.display->gotoxy(x, y);
        showPanel(editor);
    }
    // The plot comes after the move, so it lands on the new cell, and the redraw comes after the
    // plot, so it takes in what plotting changed.
    if (state.drawMode == 1) plot(editor);
    redrawAroundCursor(editor);
}

// A jump by Alt and an arrow clamps at the edge and never plots.
void jumpCursor(Editor& editor, int dx, int dy) {
    EditorState& state = editor.state;
    // Each axis is clamped on its own, so AltRight near the right edge stops at kBoardWidth - 1
    // and leaves y unchanged. Unlike stepCursor, the screen position and the panel are always
    // updated.
    state.cursorX = std::clamp(state.cursorX + dx, 0, kBoardWidth - 1);
    state.cursorY = std::clamp(state.cursorY + dy, 0, kBoardHeight - 1);
    editor.display->gotoxy(state.cursorX, state.cursorY);
    showPanel(editor);
    redrawAroundCursor(editor);
}

// The offsets are template arguments, so each direction becomes a separate plain function whose
// address can stand in a constexpr row as a KeyAction. The key code is ignored.
template <int dx, int dy>
void stepKey(Editor& editor, int) {
    stepCursor(editor, dx, dy);
}

template <int dx, int dy>
void jumpKey(Editor& editor, int) {
    jumpCursor(editor, dx, dy);
}

// Any value other than 1 becomes 1, so a flag holding 2 toggles to 1, not to 0.
void toggle(int& flag) { flag = flag == 1 ? 0 : 1; }

void plotKey(Editor& editor, int) {
    plot(editor);
    redrawAroundCursor(editor);
}

// Turning draw mode on plots the cursor cell at once, since cursor steps plot only the cell they
// arrive at or stay on. Turning it off plots nothing.
void drawModeKey(Editor& editor, int code) {
    toggle(editor.state.drawMode);
    showPanel(editor);
    if (editor.state.drawMode == 1) plotKey(editor, code);
}

void backgroundKey(Editor& editor, int) {
    // The background cycles through 0 to 7 and the foreground through 0 to 15, so a background of
    // 7 goes back to 0.
    editor.state.background = (editor.state.background + 1) % 8;
    showPanel(editor);
}

void foregroundKey(Editor& editor, int) {
    editor.state.foreground = (editor.state.foreground + 1) % 16;
    showPanel(editor);
}

void defaultColoursKey(Editor& editor, int) {
    toggle(editor.state.defaultColours);
    showPanel(editor);
}

void blinkKey(Editor& editor, int) {
    toggle(editor.state.blink);
    showPanel(editor);
}

void nextPatternKey(Editor& editor, int) {
    editor.state.pattern = (editor.state.pattern + 1) % kPatternSlots;
    showPanel(editor);
}

void previousPatternKey(Editor& editor, int) {
    // Adding kPatternSlots - 1 before the modulo keeps the result non-negative: from slot 0 it
    // gives (0 + 15) % 16 = 15, the oldest backbuffer slot.
    editor.state.pattern = (editor.state.pattern + kPatternSlots - 1) % kPatternSlots;
    showPanel(editor);
}

void loadKey(Editor& editor, int) { loadCommand(editor); }
void newWorldKey(Editor& editor, int) { newWorldCommand(editor); }
void quitKey(Editor& editor, int) { quitCommand(editor); }

// Every code not named here does nothing, plain or after 0: Esc, I, W, F4, PgDn, and N, Q, Z after 0
// among them. A row of either form also serves the key without a character that reads as the same code
// (F8 is B, F9 is C, F10 is D).
constexpr KeyRow kBoardKeys[] = {
    {key::Tab, KeyForm::Either, drawModeKey},
    {key::Space, KeyForm::Either, plotKey},
    {'B', KeyForm::Either, commandKey<switchBoardsCommand>},
    {'b', KeyForm::Either, commandKey<switchBoardsCommand>},
    {'C', KeyForm::Either, backgroundKey},
    {'c', KeyForm::Either, foregroundKey},
    {'D', KeyForm::Either, defaultColoursKey},
    {'d', KeyForm::Either, defaultColoursKey},
    {'F', KeyForm::Either, commandKey<floodFillFromCursor>},
    {'f', KeyForm::Either, commandKey<floodFillFromCursor>},
    {'L', KeyForm::Either, loadKey},
    {'l', KeyForm::Either, loadKey},
    {'V', KeyForm::Either, blinkKey},
    {'v', KeyForm::Either, blinkKey},
    {'p', KeyForm::Either, nextPatternKey},

    {key::Enter, KeyForm::Plain, commandKey<enterCodeAtCursor>},
    {'H', KeyForm::Plain, commandKey<aboutCommand>},
    {'h', KeyForm::Plain, commandKey<aboutCommand>},
    {'N', KeyForm::Plain, newWorldKey},
    {'n', KeyForm::Plain, newWorldKey},
    {'P', KeyForm::Plain, previousPatternKey},
    {'Q', KeyForm::Plain, quitKey},
    {'q', KeyForm::Plain, quitKey},
    {'R', KeyForm::Plain, commandKey<runGameCommand>},
    {'r', KeyForm::Plain, commandKey<runGameCommand>},
    {'S', KeyForm::Plain, commandKey<saveAsCommand>},
    {'s', KeyForm::Plain, commandKey<saveAsCommand>},
    {'Z', KeyForm::Plain, commandKey<clearBoardCommand>},
    {'z', KeyForm::Plain, commandKey<clearBoardCommand>},

    {key::Enter, KeyForm::AfterZero, commandKey<grabTile>},
    {key::F1, KeyForm::AfterZero, offPlayerKey<itemsCommand>},
    {key::F2, KeyForm::AfterZero, offPlayerKey<creaturesCommand>},
    {key::F3, KeyForm::AfterZero, offPlayerKey<terrainsCommand>},
    {key::Up, KeyForm::AfterZero, stepKey<0, -1>},
    {key::AltF1, KeyForm::AfterZero, stepKey<0, -1>},
    {key::Down, KeyForm::AfterZero, stepKey<0, 1>},
    {key::Left, KeyForm::AfterZero, stepKey<-1, 0>},
    {key::Right, KeyForm::AfterZero, stepKey<1, 0>},
    {key::Insert, KeyForm::AfterZero, commandKey<grabTile>},
    {key::Delete, KeyForm::AfterZero, commandKey<eraseAtCursor>},
    {key::AltUp, KeyForm::AfterZero, jumpKey<0, -5>},
    {key::AltDown, KeyForm::AfterZero, jumpKey<0, 5>},
    {key::AltLeft, KeyForm::AfterZero, jumpKey<-10, 0>},
    {key::AltRight, KeyForm::AfterZero, jumpKey<10, 0>},
};

// A row of form Either passes both form checks. A kAnyCharacter row answers here only to plain
// codes from 32 to 255, so control codes and codes read after the 0 prefix never reach it.
bool answers(const KeyRow& row, int code, bool afterZero) {
    if (row.form == KeyForm::Plain && afterZero) return false;
    if (row.form == KeyForm::AfterZero && !afterZero) return false;
    if (row.code == kAnyCharacter) return !afterZero && code >= 32 && code <= 255;
    return row.code == code;
}

}  // namespace

// Tables are searched in the order given, and rows in table order, so the first match wins and an
// earlier table shadows a later one for the same code and form. The pointer returned points into
// the table itself and is not a copy.
const KeyRow* lookupKey(std::initializer_list<KeyRows> tables, int code, bool afterZero) {
    for (KeyRows table : tables)
        for (const KeyRow& row : table)
            if (answers(row, code, afterZero)) return &row;
    return nullptr;
}

// The span views the static constexpr array, so it stays valid for the whole run.
KeyRows boardKeyRows() { return kBoardKeys; }

// Only the board table is searched here, and a code that no row answers does nothing. The code is
// passed on to the action so one action can serve several keys.
void dispatchKey(Editor& editor, int code, bool afterZero) {
    if (const KeyRow* row = lookupKey({boardKeyRows()}, code, afterZero)) row->action(editor, code);
}
