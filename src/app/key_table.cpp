// The board editor's key table: every key the main loop reads, plain or after the 0 prefix.
#include <algorithm>

#include "app/board_ops.h"
#include "app/code_entry.h"
#include "app/commands.h"
#include "app/editor.h"
#include "app/placement.h"
#include "screen/board_view.h"

namespace {

void showPanel(Editor& editor) { updatePanel(*editor.display, editor.state, *editor.world, editor.patterns); }

void redrawAroundCursor(Editor& editor) {
    redrawCursorArea(*editor.display, *editor.world, editor.state, editor.grid, editor.map);
}

// One step of the cursor; in draw mode the cell under it is plotted, also when the edge held it back.
void stepCursor(Editor& editor, int dx, int dy) {
    EditorState& state = editor.state;
    int x = state.cursorX + dx;
    int y = state.cursorY + dy;
    if (x >= 0 && x < kBoardWidth && y >= 0 && y < kBoardHeight) {
        state.cursorX = x;
        state.cursorY = y;
        editor.display->gotoxy(x, y);
        showPanel(editor);
    }
    if (state.drawMode == 1) plot(editor);
    redrawAroundCursor(editor);
}

// A jump by Alt and an arrow clamps at the edge and never plots.
void jumpCursor(Editor& editor, int dx, int dy) {
    EditorState& state = editor.state;
    state.cursorX = std::clamp(state.cursorX + dx, 0, kBoardWidth - 1);
    state.cursorY = std::clamp(state.cursorY + dy, 0, kBoardHeight - 1);
    editor.display->gotoxy(state.cursorX, state.cursorY);
    showPanel(editor);
    redrawAroundCursor(editor);
}

bool cursorOnPlayer(const EditorState& state) {
    return state.cursorX == state.playerX && state.cursorY == state.playerY;
}

void toggle(int& flag) { flag = flag == 1 ? 0 : 1; }

void plotAtCursor(Editor& editor) {
    plot(editor);
    redrawAroundCursor(editor);
}

// Keys whose meaning is the same whether or not they came after 0. Returns false for any other code.
bool dispatchEitherWay(Editor& editor, int code) {
    EditorState& state = editor.state;
    switch (code) {
    case 9:  // Tab
        toggle(state.drawMode);
        showPanel(editor);
        if (state.drawMode == 1) plotAtCursor(editor);
        return true;
    case 32:  // Space
        plotAtCursor(editor);
        return true;
    case 'B':  // also F8
    case 'b': switchBoardsCommand(editor); return true;
    case 'C':  // also F9
        state.background = (state.background + 1) % 8;
        showPanel(editor);
        return true;
    case 'D':  // also F10
    case 'd':
        toggle(state.defaultColours);
        showPanel(editor);
        return true;
    case 'F':
    case 'f': floodFillFromCursor(editor); return true;
    case 'L':
    case 'l': loadCommand(editor); return true;
    case 'V':
    case 'v':
        toggle(state.blink);
        showPanel(editor);
        return true;
    case 'c':
        state.foreground = (state.foreground + 1) % 16;
        showPanel(editor);
        return true;
    case 'p':
        state.pattern = (state.pattern + 1) % kPatternSlots;
        showPanel(editor);
        return true;
    default: return false;
    }
}

void dispatchPlain(Editor& editor, int code) {
    EditorState& state = editor.state;
    switch (code) {
    case 13:  // Enter
        enterCodeAtCursor(editor);
        break;
    case 'H':
    case 'h': aboutCommand(editor); break;
    case 'N':
    case 'n': newWorldCommand(editor); break;
    case 'P':
        state.pattern = (state.pattern + kPatternSlots - 1) % kPatternSlots;
        showPanel(editor);
        break;
    case 'Q':
    case 'q': quitCommand(editor); break;
    case 'R':
    case 'r': runGameCommand(editor); break;
    case 'S':
    case 's': saveAsCommand(editor); break;
    case 'Z':
    case 'z': clearBoardCommand(editor); break;
    default:  // Esc, I, W and everything else the table does not name
        break;
    }
}

void dispatchExtended(Editor& editor, int code) {
    const EditorState& state = editor.state;
    switch (code) {
    case 13: grabTile(editor); break;
    case key::F1:
        if (!cursorOnPlayer(state)) itemsCommand(editor);
        break;
    case key::F2:
        if (!cursorOnPlayer(state)) creaturesCommand(editor);
        break;
    case key::F3:
        if (!cursorOnPlayer(state)) terrainsCommand(editor);
        break;
    case key::Up:
    case key::AltF1: stepCursor(editor, 0, -1); break;
    case key::Down: stepCursor(editor, 0, 1); break;
    case key::Left: stepCursor(editor, -1, 0); break;
    case key::Right: stepCursor(editor, 1, 0); break;
    case key::Insert: grabTile(editor); break;
    case key::Delete: eraseAtCursor(editor); break;
    case key::AltUp: jumpCursor(editor, 0, -5); break;
    case key::AltDown: jumpCursor(editor, 0, 5); break;
    case key::AltLeft: jumpCursor(editor, -10, 0); break;
    case key::AltRight: jumpCursor(editor, 10, 0); break;
    default:  // F4, PgDn, and N, Q, Z after 0
        break;
    }
}

}  // namespace

void dispatchKey(Editor& editor, int code, bool extended) {
    if (code < 9 || code > 160) return;
    if (dispatchEitherWay(editor, code)) return;
    if (extended)
        dispatchExtended(editor, code);
    else
        dispatchPlain(editor, code);
}
