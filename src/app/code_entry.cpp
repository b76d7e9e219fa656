/*
 * Handles Enter on the board. When the cursor cell holds a status element inside the table and its
 * tile is a scroll or an object, the code chosen by codeToEdit is opened and the screen is
 * redrawn. In every case the tile is then grabbed into the pattern buffer.
 */
#include "app/code_entry.h"

#include "app/board_ops.h"
#include "codeedit/code_editor.h"
#include "screen/board_view.h"
#include "world/elements.h"

// For a bound element the edit reaches every element bound to the same one.
StatusElement& codeToEdit(Board& board, int index) {
    StatusElement& element = board.elements[index];
    if (element.codeLength >= 0) return element;
    StatusElement* source = codeSource(board, index);
    if (source != nullptr && source != &element) return *source;
    // When no other element is found, the binding is dropped: the element gets empty code of its
    // own with length 0.
    element.code.clear();
    element.codeLength = 0;
    return element;
}

void enterCodeAtCursor(Editor& editor) {
    const EditorState& state = editor.state;
    Board& board = currentBoard(editor);
    int index = editor.map.at(state.cursorX, state.cursorY);
    const Element tile = editor.grid.element(state.cursorX, state.cursorY);
    // The index is checked against lastStatus so a map that names an element past the table opens
    // no editor.
    if (index != 0 && index <= board.info.lastStatus && (tile == Element::Scroll || tile == Element::Object)) {
        editObjectCode(*editor.display, codeToEdit(board, index));
        drawSidebar(*editor.display);
        updatePanel(*editor.display, editor.state, *editor.world, editor.patterns);
        editor.display->gotoxy(state.cursorX, state.cursorY);
        drawBoard(*editor.display, *editor.world, editor.state, editor.grid, editor.map);
    }
    grabTile(editor);
}
