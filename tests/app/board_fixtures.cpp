/*
 * Helpers that build status elements, boards and world files for the editing tests. addElement
 * keeps the editor's tile grid, status map and the board's element table in step, while
 * expectedMap recomputes the map from the element table alone so a test can compare the two.
 * Stored boards keep compressed tiles, so setStoredTile expands, edits and recompresses them.
 */
#include "board_fixtures.h"

#include <gtest/gtest.h>

#include "app/board_ops.h"
#include "world/world_file.h"

StatusElement objectWithCode(std::string_view code) {
    StatusElement element = newObjectElement(0, 0, 1, 0, 0);
    element.code.assign(code.begin(), code.end());
    element.codeLength = static_cast<int16_t>(code.size());
    return element;
}

StatusElement boundTo(int target) {
    StatusElement element = newObjectElement(0, 0, 2, 0, 0);
    // A negative codeLength marks a binding: -target names the element whose code this one runs,
    // so boundTo(3) stores -3 and carries no code bytes.
    element.codeLength = static_cast<int16_t>(-target);
    return element;
}

int addElement(Editor& editor, int x, int y, int code, int colour, StatusElement element) {
    Board& board = currentBoard(editor);
    int index = ++board.info.lastStatus;
    // Element coordinates are 1-based while grid and map cells are 0-based: cell (4, 2) is stored
    // as x=5, y=3.
    element.x = static_cast<uint8_t>(x + 1);
    element.y = static_cast<uint8_t>(y + 1);
    board.elements[index] = std::move(element);
    editor.grid.set(x, y, code, colour);
    editor.map.set(x, y, index);
    return index;
}

StatusMap expectedMap(const Editor& editor) {
    const Board& board = currentBoard(editor);
    StatusMap map;
    for (int j = 0; j <= board.info.lastStatus; ++j) {
        const StatusElement& element = board.elements[j];
        // Only elements on the 60 by 25 board enter the map, and a later index overwrites an
        // earlier one on a shared cell.
        if (element.x >= 1 && element.x <= 60 && element.y >= 1 && element.y <= 25)
            map.set(element.x - 1, element.y - 1, j);
    }
    return map;
}

std::string codeText(const StatusElement& element) { return {element.code.begin(), element.code.end()}; }

std::unique_ptr<World> worldWithBoards(int boards) {
    auto world = newWorld();
    for (int i = 0; i < boards; ++i) world->boards.push_back(newBoard("Board " + std::to_string(i)));
    world->header.lastBoard = static_cast<uint16_t>(boards - 1);
    return world;
}

void setStoredTile(Board& board, int x, int y, int code, int colour) {
    TileGrid grid;
    ASSERT_EQ(expandTiles(board.tiles.data(), board.tiles.size(), &grid), -1);
    grid.set(x, y, code, colour);
    board.tiles = compressTiles(grid);
}

void writeWorldFile(const std::string& path, const World& world) { ASSERT_EQ(saveWorld(path, world), -1); }
