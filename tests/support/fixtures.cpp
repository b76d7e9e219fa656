/*
 * Builds worlds, elements and editors for tests. addElement writes an element to three places
 * together: the board's element list, the tile grid and the status map. expectedMap recomputes the
 * map from the element list alone, so it can be compared with the editor's map. crowdBoard
 * combines these helpers to fill a board with varied elements and terrain.
 */
#include "support/fixtures.h"

#include "app/board_ops.h"
#include "app/pattern_buffer.h"
#include "screen/display/memory_display.h"
#include "world/elements.h"

std::unique_ptr<World> worldWithBoards(const std::vector<std::string>& titles, const std::string& name) {
    auto world = newWorld();
    setWorldName(world->header, name);
    for (const std::string& title : titles) world->boards.push_back(newBoard(title));
    // lastBoard is an index, so three titles give 2.
    world->header.lastBoard = static_cast<uint16_t>(titles.size() - 1);
    return world;
}

std::unique_ptr<World> worldWithBoards(int boards, std::string_view prefix) {
    std::vector<std::string> titles;
    for (int i = 0; i < boards; ++i) titles.push_back(std::string(prefix) + std::to_string(i));
    return worldWithBoards(titles);
}

StatusElement objectWithCode(std::string_view code, StatusElement base) {
    base.code.assign(code.begin(), code.end());
    base.codeLength = static_cast<int16_t>(code.size());
    return base;
}

StatusElement boundTo(int target, StatusElement base) {
    // A negative codeLength marks binding; boundTo(5) stores -5 and leaves base's code untouched.
    base.codeLength = static_cast<int16_t>(-target);
    return base;
}

std::string codeText(const StatusElement& element) { return {element.code.begin(), element.code.end()}; }

bool startEditorOn(Editor& editor, const DisplayMethod& display) {
    editor.display = &display;
    // When init returns 0, no pattern buffer or world is set up.
    if (editor.display->init() == 0) return false;
    initPatternBuffer(editor.patterns);
    openStartupWorld(editor, {});
    return true;
}

Editor makeTestEditor() {
    memdisplay::reset();
    Editor editor;
    startEditorOn(editor, memdisplay::method);
    return editor;
}

int addElement(Editor& editor, int x, int y, Element tile, int colour, StatusElement element) {
    Board& board = currentBoard(editor);
    // The new element takes the index after the current last one and becomes the last itself.
    int index = ++board.info.lastStatus;
    // Element positions are 1-based while the grid and map are 0-based, so cell (0, 0) is stored
    // as x = 1, y = 1.
    element.x = static_cast<uint8_t>(x + 1);
    element.y = static_cast<uint8_t>(y + 1);
    board.elements[index] = std::move(element);
    editor.grid.set(x, y, tile, colour);
    editor.map.set(x, y, index);
    return index;
}

StatusMap expectedMap(const Editor& editor) {
    const Board& board = currentBoard(editor);
    StatusMap map;
    for (int j = 0; j <= board.info.lastStatus; ++j) {
        const StatusElement& element = board.elements[j];
        // Only positions on the 60x25 board count. A later element on the same cell overwrites an
        // earlier one, so a stacked cell maps to the higher index.
        if (element.x >= 1 && element.x <= 60 && element.y >= 1 && element.y <= 25)
            map.set(element.x - 1, element.y - 1, j);
    }
    return map;
}

void crowdBoard(Editor& editor, int count, std::mt19937& random) {
    Board& board = currentBoard(editor);
    editor.grid.set(0, 0, Element::Empty, 0);
    editor.grid.set(30, 12, Element::Player, 0x1F);
    // Element 0 is given 1-based (31, 13), matching the player tile at grid cell (30, 12).
    board.elements[0].x = 31;
    board.elements[0].y = 13;
    editor.state.playerX = 30;
    editor.state.playerY = 12;

    static constexpr Element terrain[] = {Element::Solid, Element::Normal, Element::Water, Element::Line, Element::Empty};
    // About one cell in three, other than the player's, gets terrain from the table in colour
    // 0x09, 0x0A or 0x0B.
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 60; ++x)
            if (!(x == 30 && y == 12) && random() % 3 == 0)
                editor.grid.set(x, y, terrain[random() % 5], 0x09 + static_cast<int>(random() % 3));

    std::vector<int> withCode;
    int x = 0, y = 0;
    for (int j = 1; j <= count; ++j) {
        // Every 11th element keeps the previous element's x and y, so it stacks onto that cell; j
        // = 11 lands where element 10 went.
        bool stacked = j % 11 == 0;
        if (!stacked) {
            do {
                x = static_cast<int>(random() % 60);
                y = static_cast<int>(random() % 25);
            } while ((x == 30 && y == 12) || editor.map.at(x, y) != 0);
        }
        StatusElement element;
        Element tile = Element::Object;
        // The cases are checked in order, so j = 35 is bound rather than made a passage. Multiples
        // of 13 are bound to themselves (j = 13 gives codeLength -13). Multiples of 7 are bound to
        // a random earlier element that has code. Multiples of 5 become passages. The rest become
        // objects for odd j and scrolls for even j, with two lines of code.
        if (j % 13 == 0) {
            element = boundTo(j);
        } else if (j % 7 == 0 && !withCode.empty()) {
            element = boundTo(withCode[random() % withCode.size()]);
        } else if (j % 5 == 0) {
            element = newPassageElement(0, 0, j % 3);
            tile = Element::Passage;
        } else {
            element = objectWithCode("#" + std::to_string(j) + "\r'line two\r");
            tile = j % 2 ? Element::Object : Element::Scroll;
            withCode.push_back(j);
        }
        addElement(editor, x, y, tile, 0x0B, element);
    }
}
