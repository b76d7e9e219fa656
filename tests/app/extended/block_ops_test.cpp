// Block copy, paste, erase, fill and mirror on a test editor's board: which status elements travel,
// how their links and code follow them, the limit of 150, and the player, who never leaves its cell
// except by a mirror.
#include "app/extended/block_ops.h"

#include <gtest/gtest.h>

#include "support/fixtures.h"
#include "world/board_properties.h"
#include "world/elements.h"

namespace {

// Index of the last status element; since index 0 is the player, this is also the count of all the
// others.
uint16_t lastStatus(const Editor& editor) { return currentBoard(editor).info.lastStatus; }

// Rebuilds the cell-to-element map from scratch and compares it, catching any operation that
// changes the grid or table without updating the map.
void expectMapInStep(const Editor& editor) {
    EXPECT_EQ(editor.map.entries, expectedMap(editor).entries) << "the map differs from a rebuild";
}

// Sets leader and follower indices on a copy of base, by default a fresh object; -1 means no link.
StatusElement linked(int leaderIndex, int followerIndex, StatusElement base = newObjectElement(0, 0, 1, Element::Empty, 0)) {
    setLeader(base, leaderIndex);
    setFollower(base, followerIndex);
    return base;
}

// Objects on distinct cells of rows 20 to 24 until the board holds `count` elements besides the player.
void fillTableTo(Editor& editor, int count) {
    // Starts past the current last index, so the table only grows up to count. For example, j 60
    // lands at (0, 21) and j 148 at (28, 22), away from the rows the tests use.
    for (int j = lastStatus(editor) + 1; j <= count; ++j)
        addElement(editor, j % 60, 20 + j / 60, Element::Object, 0x0B, objectWithCode("#end\r"));
}

TEST(BlockCopyPaste, CopiesTakeTheirCodeAndTheirLinksToEachOtherAndThePlayerStaysBehind) {
    Editor editor = makeTestEditor();  // the player stands at (0, 0)
    const int head = addElement(editor, 1, 0, Element::Head, 0x0C, linked(-1, 2));
    addElement(editor, 2, 0, Element::Segment, 0x0C, linked(head, 3));
    addElement(editor, 9, 0, Element::Segment, 0x0C, linked(2, -1));  // outside the block
    const int coder = addElement(editor, 9, 1, Element::Object, 0x0A, objectWithCode("@coder\r#end\r"));
    addElement(editor, 1, 1, Element::Object, 0x0E, boundTo(coder));
    editor.grid.set(2, 1, Element::Solid, 0x0E);

    Clipboard clipboard;
    // Corners may come in either order: (2, 1) and (0, 0) give a 3 by 2 block.
    copyBlock(editor, blockBetween(2, 1, 0, 0), clipboard);
    ASSERT_EQ(clipboard.width, 3);
    ASSERT_EQ(clipboard.height, 2);
    EXPECT_EQ(clipboard.at(0, 0).element, Element::Empty) << "the player's cell is copied as an empty one";
    EXPECT_EQ(clipboard.at(0, 0).status, -1);
    EXPECT_EQ(clipboard.at(2, 1).element, Element::Solid);
    EXPECT_EQ(clipboard.at(2, 1).colour, 0x0E);
    // The head, the inner segment and the bound object are copied; the player's cell contributes
    // none.
    ASSERT_EQ(clipboard.elements.size(), 3u);

    const uint16_t before = lastStatus(editor);
    // Returns how many copied elements found no room, zero here.
    EXPECT_EQ(pasteClipboard(editor, clipboard, 20, 10), 0);
    const Board& board = currentBoard(editor);
    ASSERT_EQ(lastStatus(editor), before + 3);
    const StatusElement& newHead = board.elements[before + 1];
    const StatusElement& newSegment = board.elements[before + 2];
    const StatusElement& newObject = board.elements[before + 3];
    // The head copied from (1, 0) lands at grid (21, 10), stored 1-based.
    EXPECT_EQ(newHead.x, 22);
    EXPECT_EQ(newHead.y, 11);
    EXPECT_EQ(leader(newHead), -1);
    // Links between copied elements are renumbered to the new indices; a link to an element left
    // outside the block becomes -1.
    EXPECT_EQ(follower(newHead), before + 2) << "the follower is the new segment";
    EXPECT_EQ(leader(newSegment), before + 1);
    EXPECT_EQ(follower(newSegment), -1) << "its follower was not copied";
    EXPECT_EQ(codeText(newObject), "@coder\r#end\r") << "the bound object got its own code";
    // The player's copied cell pastes as plain empty.
    EXPECT_EQ(editor.grid.element(20, 10), Element::Empty);
    EXPECT_EQ(editor.grid.element(21, 10), Element::Head);
    EXPECT_EQ(editor.grid.element(22, 11), Element::Solid);
    EXPECT_EQ(board.elements[0].x, 1) << "the player did not move";
    expectMapInStep(editor);

    // Pasted over the player, its cell is skipped, and a paste that runs off the board is cut there.
    EXPECT_EQ(pasteClipboard(editor, clipboard, 59, 24), 0);
    EXPECT_EQ(editor.grid.element(59, 24), Element::Empty);
    editor.grid.set(0, 0, Element::Player, 0x1F);
    // At (-1, -1) only the clipboard's (1, 1) falls on the board, on the player's cell, so it is
    // skipped; a skip is not counted as not placed.
    EXPECT_EQ(pasteClipboard(editor, clipboard, -1, -1), 0);
    EXPECT_EQ(editor.grid.element(0, 0), Element::Player);
    EXPECT_EQ(editor.map.at(0, 0), 0);
    expectMapInStep(editor);
}

TEST(BlockCopyPaste, AnEmptyClipboardPastesNothing) {
    Editor editor = makeTestEditor();
    editor.grid.set(5, 5, Element::Solid, 0x0E);
    EXPECT_EQ(pasteClipboard(editor, Clipboard{}, 5, 5), 0);
    EXPECT_EQ(editor.grid.element(5, 5), Element::Solid);
}

TEST(BlockCopyPaste, ElementsPastTheLimitAreNotPlacedAndTheirCellsStayAsTheyWere) {
    Editor editor = makeTestEditor();
    // A row of five objects and a wall.
    for (int x = 0; x < 5; ++x)
        addElement(editor, 10 + x, 5, Element::Object, 0x0A, objectWithCode("#" + std::to_string(x)));
    editor.grid.set(15, 5, Element::Solid, 0x0E);
    Clipboard clipboard;
    copyBlock(editor, blockBetween(10, 5, 15, 5), clipboard);

    // Pasted on row 7: the second object lands on an element (and replaces it), the wall on another
    // (which goes, making room). 148 elements before, so three of the four others fit.
    addElement(editor, 31, 7, Element::Object, 0x0C, objectWithCode("#old"));
    addElement(editor, 35, 7, Element::Object, 0x0C, objectWithCode("#old"));
    editor.grid.set(34, 7, Element::Breakable, 0x0D);
    // Seven elements exist so far, so this adds objects up to index 148.
    fillTableTo(editor, 148);

    // Replacing the objects at 31 and 35 frees two entries: 148 minus 2 is 146, and four pasted
    // objects take the table to 150. The fifth, the object headed for 34, is the one counted as
    // not placed.
    EXPECT_EQ(pasteClipboard(editor, clipboard, 30, 7), 1);
    EXPECT_EQ(lastStatus(editor), 150);
    const Board& board = currentBoard(editor);
    // The first four pasted objects sit at 30 to 33, with code #0 to #3 in order.
    for (int x : {30, 31, 32, 33}) {
        ASSERT_NE(editor.map.at(x, 7), 0) << x;
        EXPECT_EQ(codeText(board.elements[editor.map.at(x, 7)]), "#" + std::to_string(x - 30)) << x;
    }
    EXPECT_EQ(editor.grid.element(34, 7), Element::Breakable) << "the last object found no room";
    EXPECT_EQ(editor.map.at(34, 7), 0);
    EXPECT_EQ(editor.grid.element(35, 7), Element::Solid);
    EXPECT_EQ(editor.map.at(35, 7), 0);
    // Appended in the order they were copied in.
    EXPECT_EQ(codeText(board.elements[147]), "#0");
    EXPECT_EQ(codeText(board.elements[150]), "#3");
    expectMapInStep(editor);
}

TEST(BlockEdits, EraseRemovesEveryElementOnItsCellsButLeavesThePlayer) {
    Editor editor = makeTestEditor();
    const int coder = addElement(editor, 3, 3, Element::Object, 0x0A, objectWithCode("#end\r"));
    addElement(editor, 3, 3, Element::Object, 0x0A, objectWithCode("#under\r"));  // stacked
    addElement(editor, 20, 3, Element::Object, 0x0A, boundTo(coder));             // outside, bound
    editor.grid.set(1, 1, Element::Solid, 0x0E);
    editor.state.foreground = 14;
    eraseBlock(editor, blockBetween(0, 0, 5, 5));
    // Both stacked objects go, and the bound one outside is left as element 1, holding the code it
    // shared.
    EXPECT_EQ(lastStatus(editor), 1);
    EXPECT_EQ(codeText(currentBoard(editor).elements[1]), "#end\r") << "the outside object kept the code";
    EXPECT_EQ(editor.grid.element(0, 0), Element::Player);
    EXPECT_EQ(editor.grid.element(1, 1), Element::Empty);
    EXPECT_EQ(editor.grid.element(3, 3), Element::Empty);
    expectMapInStep(editor);
}

TEST(BlockEdits, FillPlotsAsSpaceDoesAndLeavesCellsEmptyOnceTheTableIsFull) {
    Editor editor = makeTestEditor();
    fillTableTo(editor, 148);
    StatusElement source = objectWithCode("#end\r");
    pushPattern(editor.patterns, Element::Object, 0x0A, &source);
    editor.state.pattern = kNewestSlot;
    // The player's cell at (0, 0) is skipped, so two objects fill the table to 150.
    fillBlock(editor, blockBetween(0, 0, 2, 0));
    EXPECT_EQ(lastStatus(editor), 150);
    EXPECT_EQ(editor.grid.element(0, 0), Element::Player);
    EXPECT_EQ(editor.grid.element(1, 0), Element::Object);
    EXPECT_EQ(editor.grid.element(2, 0), Element::Object);
    // No room is left, so both cells stay empty rather than get a tile without its element.
    fillBlock(editor, blockBetween(3, 0, 4, 0));
    EXPECT_EQ(editor.grid.element(3, 0), Element::Empty);
    EXPECT_EQ(lastStatus(editor), 150);
    expectMapInStep(editor);
}

TEST(BlockEdits, FlipsMoveElementsWithTheirCellsTurnTheirStepsAndCarryThePlayer) {
    struct Case {
        bool leftRight;
        int movedX, movedY;    // where the element from (2, 1) goes
        int playerX, playerY;  // and the player from (0, 0)
        int stepX, stepY;      // its step (1, 1) afterwards
    };
    // The block spans x 0 to 6 and y 0 to 4. A left-right flip maps x to 6 - x (2 to 4, the player
    // 0 to 6, the wall 1 to 5) and negates stepX. A top-bottom flip maps y to 4 - y and negates
    // stepY.
    for (const Case& c : {Case{true, 4, 1, 6, 0, -1, 1}, Case{false, 2, 3, 0, 4, 1, -1}}) {
        SCOPED_TRACE(c.leftRight ? "left-right" : "top-bottom");
        Editor editor = makeTestEditor();
        StatusElement element = newObjectElement(0, 0, 1, Element::Empty, 0);
        element.stepX = 1;
        element.stepY = 1;
        const int index = addElement(editor, 2, 1, Element::Object, 0x0A, element);
        addElement(editor, 20, 20, Element::Object, 0x0A, element);  // outside: untouched
        editor.grid.set(1, 0, Element::Solid, 0x0E);
        flipBlock(editor, blockBetween(0, 0, 6, 4), c.leftRight);

        const Board& board = currentBoard(editor);
        EXPECT_EQ(board.elements[index].x, c.movedX + 1);
        EXPECT_EQ(board.elements[index].y, c.movedY + 1);
        EXPECT_EQ(board.elements[index].stepX, c.stepX);
        EXPECT_EQ(board.elements[index].stepY, c.stepY);
        EXPECT_EQ(editor.grid.element(c.movedX, c.movedY), Element::Object);
        EXPECT_EQ(board.elements[0].x, c.playerX + 1);
        EXPECT_EQ(board.elements[0].y, c.playerY + 1);
        EXPECT_EQ(editor.state.playerX, c.playerX);
        EXPECT_EQ(editor.state.playerY, c.playerY);
        EXPECT_EQ(editor.grid.element(c.playerX, c.playerY), Element::Player);
        // Element 2, at (20, 20) outside the block, keeps its place and its step.
        EXPECT_EQ(board.elements[2].x, 21);
        EXPECT_EQ(board.elements[2].stepX, 1);
        EXPECT_EQ(editor.grid.element(c.leftRight ? 5 : 1, c.leftRight ? 0 : 4), Element::Solid);
        expectMapInStep(editor);
    }
}

}  // namespace
