#include "app/placement.h"

#include <optional>

#include "app/board_ops.h"
#include "screen/board_view.h"
#include "screen/dialogs.h"
#include "screen/menu_table.h"
#include "screen/menus.h"
#include "world/elements.h"

void pushAndPlot(Editor& editor, Element element, const StatusElement* source) {
    const MenuRow* row = findMenuRow(element);
    if (row == nullptr) return;
    const int colour = elementColour(*row, editor.state);
    pushPattern(editor.patterns, element, colour, source);
    plotSlot(editor, kNewestSlot);
    const int x = editor.state.cursorX;
    const int y = editor.state.cursorY;
    // Unless the cell was left empty for want of room for its status element.
    if (row->colourRule == ColourRule::Fixed && editor.grid.element(x, y) == element)
        editor.grid.set(x, y, element, colour);
}

UnderTile underTileAtCursor(const Editor& editor) {
    const EditorState& state = editor.state;
    const Element cell = editor.grid.element(state.cursorX, state.cursorY);
    const Element under = (cell == Element::Water || cell == Element::Fake) ? cell : Element::Empty;
    return UnderTile{under, editor.grid.colour(state.cursorX, state.cursorY)};
}

namespace {

// The player leaves its cell empty (what lay beneath is not restored) and takes the cursor cell.
void movePlayer(Editor& editor) {
    EditorState& state = editor.state;
    // A loaded player may stand off the grid: then there is no old cell to clear.
    if (state.playerX >= 0 && state.playerX < kBoardWidth && state.playerY >= 0 && state.playerY < kBoardHeight)
        editor.grid.set(state.playerX, state.playerY, Element::Empty, 0x07);
    if (editor.map.at(state.cursorX, state.cursorY) != 0) removeStatusElement(editor, state.cursorX, state.cursorY);
    editor.grid.set(state.cursorX, state.cursorY, Element::Player, elementColour(*findMenuRow(Element::Player), state));
    editor.map.set(state.cursorX, state.cursorY, 0);
    StatusElement& player = currentBoard(editor).elements[0];
    player.x = static_cast<uint8_t>(state.cursorX + 1);
    player.y = static_cast<uint8_t>(state.cursorY + 1);
    state.playerX = state.cursorX;
    state.playerY = state.cursorY;
}

}  // namespace

StatusElement newScrollElement(int x, int y) {
    StatusElement scroll;
    scroll.x = static_cast<uint8_t>(x);
    scroll.y = static_cast<uint8_t>(y);
    scroll.cycle = 1;
    scroll.opaqueA = 0xFFFFFFFFu;
    scroll.underElement = Element::Empty;
    scroll.underColour = 7;
    return scroll;
}

void itemsCommand(Editor& editor) { placeItem(editor, itemsMenu(*editor.display, editor.state)); }
void creaturesCommand(Editor& editor) { placeCreature(editor, creaturesMenu(*editor.display, editor.state)); }
void terrainsCommand(Editor& editor) { placeTerrain(editor, terrainsMenu(*editor.display, editor.state)); }

void placeItem(Editor& editor, std::optional<Element> chosen) {
    const EditorState& state = editor.state;
    if (!chosen) {
        redrawScreen(editor);  // the menu covered the panel
        return;
    }
    int x = state.cursorX + 1;
    int y = state.cursorY + 1;
    std::optional<StatusElement> status;
    switch (*chosen) {
    case Element::Player: movePlayer(editor); break;
    case Element::Scroll: status = newScrollElement(x, y); break;
    case Element::Passage: {
        // The destination is asked first; the dialog may add the board it names.
        int destination = switchBoardsDialog(*editor.world, state, *editor.display);
        status = newPassageElement(x, y, destination < 0 ? 255 : destination);
        break;
    }
    case Element::Bomb: status = newBombElement(x, y); break;
    case Element::Clockwise:
    case Element::Counter: status = newConveyorElement(x, y); break;
    default: break;
    }
    if (chosen != Element::Player) pushAndPlot(editor, *chosen, status ? &*status : nullptr);
    redrawScreen(editor);  // the menu covered the panel, a dialog the board
}

void placeCreature(Editor& editor, std::optional<Element> chosen) {
    const EditorState& state = editor.state;
    if (chosen == Element::Object && currentBoard(editor).info.lastStatus < kStatusLimit) {
        const UnderTile under = underTileAtCursor(editor);
        int character = selectCharacter(*editor.display);
        StatusElement object =
            newObjectElement(state.cursorX + 1, state.cursorY + 1, character, under.element, under.colour);
        pushAndPlot(editor, Element::Object, &object);
    }
    redrawScreen(editor);  // the menu covered the panel, a dialog the board
}

void placeTerrain(Editor& editor, std::optional<Element> chosen) {
    if (chosen) pushAndPlot(editor, *chosen, nullptr);
    redrawScreen(editor);  // the menu covered the panel, a dialog the board
}
