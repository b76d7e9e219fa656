/*
 * Lists the board's status elements and acts on the chosen one: it can move the cursor to it, open
 * its settings, swap it with a neighbour, or remove it. Each pass of the loop builds the rows
 * again from the current board, so every change shows in the next list. Moves and removals go
 * through status_list_ops and then rebuild the status map. Each change is wrapped as its own undo
 * step.
 */
#include "app/extended/status_list_command.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/board_ops.h"
#include "app/extended/extended_mode.h"
#include "app/extended/settings_commands.h"
#include "app/extended/status_list_ops.h"
#include "app/extended/world_history.h"
#include "screen/status_list_dialog.h"
#include "world/elements.h"

namespace {

// Longest object name shown after a row; a longer first line is cut at 40 characters.
constexpr std::size_t kMaxObjectName = 40;


// An object's name: its first line, when that starts with "@".
std::string objectName(const Board& board, int index) {
    const StatusElement* source = codeSource(board, index);
    // Empty when no code is found or it does not start with '@'; otherwise the name keeps the '@'
    // and ends at the first CR or LF.
    if (source == nullptr || source->code.empty() || source->code[0] != '@') return {};
    std::string name;
    for (uint8_t byte : source->code) {
        if (byte == '\r' || byte == '\n' || name.size() >= kMaxObjectName) break;
        name.push_back(static_cast<char>(byte));
    }
    return name;
}

std::string rowText(const Editor& editor, int index) {
    const Board& board = currentBoard(editor);
    const StatusElement& element = board.elements[index];
    std::string name = "Off board";
    std::optional<Element> tile;
    if (standsOnBoard(element)) {
        // Status element coordinates count from 1 and the grid from 0, so an element at (1, 1)
        // reads grid cell (0, 0).
        tile = editor.grid.element(element.x - 1, element.y - 1);
        name = elementLabel(*tile);
    }
    char row[64];
    std::snprintf(row, sizeof row, "%3d %-13s (%d, %d)", index, name.c_str(), element.x, element.y);
    std::string text = row;
    // An empty optional compares unequal to Object, so a row for an off-board element never gets a
    // name.
    if (tile == Element::Object) {
        const std::string object = objectName(board, index);
        if (!object.empty()) text += " " + object;
    }
    return text;
}

std::vector<std::string> listRows(const Editor& editor) {
    std::vector<std::string> rows;
    // The count is capped at the table's last slot, so a bad lastStatus cannot index past the
    // table.
    const int last = std::min<int>(currentBoard(editor).info.lastStatus, kStatusSlots - 1);
    for (int j = 0; j <= last; ++j) rows.push_back(rowText(editor, j));
    return rows;
}

// Carries out `change` as one undo step of its own.
template <typename Change>
void asOneStep(Editor& editor, Change change) {
    beginStep(editor);
    change();
    endStep(editor);
}

void removeListed(Editor& editor, int index) {
    Board& board = currentBoard(editor);
    // Copied, because removal moves later elements down into this slot.
    const StatusElement element = board.elements[index];
    if (!removeStatusElementAt(board, index)) return;
    // The map is rebuilt before map.at is read, or it would still show the removed element on its
    // cell.
    rebuildStatusMap(editor);
    // Its cell is erased as Delete erases it, unless another element (the player) keeps it.
    const int x = element.x - 1;
    const int y = element.y - 1;
    if (standsOnBoard(element) && !isPlayerCell(editor.state, x, y) && editor.map.at(x, y) == 0)
        editor.grid.set(x, y, Element::Empty, currentColour(editor.state) & 0xFF);
}

}  // namespace

void statusListCommand(Editor& editor) {
    int selected = 0;
    for (bool open = true; open;) {
        const std::vector<std::string> rows = listRows(editor);
        const StatusListAction action = statusListDialog(rows, selected, *editor.display);
        const StatusElement& element = currentBoard(editor).elements[selected];
        switch (action) {
        case StatusListAction::Go:
            if (!standsOnBoard(element)) break;  // nowhere to go
            editor.state.cursorX = element.x - 1;
            editor.state.cursorY = element.y - 1;
            open = false;
            break;
        case StatusListAction::Settings:
            if (!standsOnBoard(element)) break;
            asOneStep(editor, [&] { elementSettingsFor(editor, selected, element.x - 1, element.y - 1); });
            break;
        case StatusListAction::Earlier:
        case StatusListAction::Later:
            // Slot 0 is the player, which stays first and cannot be moved or removed.
            if (selected == 0) break;
            asOneStep(editor, [&] {
                // The selection follows the element to its new index; when it cannot move, the old
                // index comes back.
                selected =
                    moveStatusElement(currentBoard(editor), selected, action == StatusListAction::Earlier ? -1 : 1);
                rebuildStatusMap(editor);
            });
            break;
        case StatusListAction::Remove:
            if (selected == 0) break;
            asOneStep(editor, [&] { removeListed(editor, selected); });
            break;
        case StatusListAction::Close: open = false; break;
        }
    }
    // Once the list closes, the board and the extended panel are drawn again.
    redrawScreen(editor);
    drawExtendedPanel(editor);
}
