#include "app/placement.h"

#include <optional>

#include "app/board_ops.h"
#include "screen/board_view.h"
#include "screen/dialogs.h"
#include "screen/menus.h"
#include "world/elements.h"

namespace {

// A menu element's own colour when default colours are on, else the current colour.
int defaultOrCurrent(const EditorState& state, int colour) {
    return state.defaultColours ? colour : currentColour(state);
}

// White on the dark variant of the foreground with default colours, else the current colour.
int doorColour(const EditorState& state) {
    return state.defaultColours ? (state.foreground % 8) * 16 + 0x0F : currentColour(state);
}

// Pushes the tile into the newest backbuffer slot and plots it at the cursor at once; the
// slot stays for later use while the user's pattern choice is kept. A `fixedColour` tile is
// placed in its own colour whatever the flags, as its menu sample shows it.
void pushAndPlot(Editor& editor, int elementCode, int colour, const StatusElement* source,
                 bool fixedColour = false) {
    pushPattern(editor.patterns, elementCode, colour, source);
    plotSlot(editor, kNewestSlot);
    const int x = editor.state.cursorX;
    const int y = editor.state.cursorY;
    // Unless the cell was left empty for want of room for its status element.
    if (fixedColour && editor.grid.code(x, y) == elementCode) editor.grid.set(x, y, elementCode, colour);
}

// The player leaves its cell empty (what lay beneath is not restored) and takes the cursor cell.
void movePlayer(Editor& editor) {
    EditorState& state = editor.state;
    // A loaded player may stand off the grid: then there is no old cell to clear.
    if (state.playerX >= 0 && state.playerX < kBoardWidth && state.playerY >= 0 && state.playerY < kBoardHeight)
        editor.grid.set(state.playerX, state.playerY, element::Empty, 0x07);
    if (editor.map.at(state.cursorX, state.cursorY) != 0) removeStatusElement(editor, state.cursorX, state.cursorY);
    editor.grid.set(state.cursorX, state.cursorY, element::Player, 0x1F);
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
    scroll.underElement = element::Empty;
    scroll.underColour = 7;
    return scroll;
}

void itemsCommand(Editor& editor) {
    const EditorState& state = editor.state;
    int chosen = itemsMenu(*editor.display, state);
    int x = state.cursorX + 1;
    int y = state.cursorY + 1;
    std::optional<StatusElement> status;
    int colour = currentColour(state);
    bool fixedColour = false;
    switch (chosen) {
    case element::Player:
        movePlayer(editor);
        break;
    case element::Ammo: colour = defaultOrCurrent(state, 0x03); break;
    case element::Torch: colour = defaultOrCurrent(state, 0x06); break;
    case element::Door: colour = doorColour(state); break;
    case element::Scroll:
        colour = 0x0F;  // white whatever the flags, like its menu sample
        fixedColour = true;
        status = newScrollElement(x, y);
        break;
    case element::Passage: {
        // The destination is asked first; the dialog may add the board it names.
        int destination = switchBoardsDialog(*editor.world, state, *editor.display);
        colour = doorColour(state);
        status = newPassageElement(x, y, destination < 0 ? 255 : destination);
        break;
    }
    case element::Duplicator: colour = defaultOrCurrent(state, 0x0F); break;
    case element::Bomb: status = newBombElement(x, y); break;
    case element::Energizer: colour = defaultOrCurrent(state, 0x05); break;
    case element::Clockwise:
    case element::Counter: status = newConveyorElement(x, y); break;
    default: break;  // Gem and Key take the current colour
    }
    if (chosen >= 0 && chosen != element::Player)
        pushAndPlot(editor, chosen, colour, status ? &*status : nullptr, fixedColour);
    redrawScreen(editor);  // the menu covered the panel, a dialog the board
}

void creaturesCommand(Editor& editor) {
    const EditorState& state = editor.state;
    int chosen = creaturesMenu(*editor.display, state);
    if (chosen == element::Object && currentBoard(editor).info.lastStatus < kStatusLimit) {
        int cellCode = editor.grid.code(state.cursorX, state.cursorY);
        int underCode = (cellCode == element::Water || cellCode == element::Fake) ? cellCode : element::Empty;
        int underColour = editor.grid.colour(state.cursorX, state.cursorY);
        int character = selectCharacter(*editor.display);
        StatusElement object =
            newObjectElement(state.cursorX + 1, state.cursorY + 1, character, underCode, underColour);
        pushAndPlot(editor, element::Object, currentColour(state), &object);
    }
    redrawScreen(editor);  // the menu covered the panel, a dialog the board
}

void terrainsCommand(Editor& editor) {
    const EditorState& state = editor.state;
    int chosen = terrainsMenu(*editor.display, state);
    int colour = currentColour(state);
    switch (chosen) {
    case element::BoardEdge: colour = 0x07; break;
    case element::Water: colour = defaultOrCurrent(state, 0x9F); break;
    case element::Forest: colour = defaultOrCurrent(state, 0x20); break;
    case element::Ricochet: colour = defaultOrCurrent(state, 0x0A); break;
    default: break;
    }
    // The board edge is always grey, whatever the flags.
    if (chosen >= 0) pushAndPlot(editor, chosen, colour, nullptr, chosen == element::BoardEdge);
    redrawScreen(editor);  // the menu covered the panel, a dialog the board
}
