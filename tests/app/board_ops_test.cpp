// Plotting, erasing, flood fill, grabbing and the status element bookkeeping behind them, driven through
// the key table on a test editor whose board is set up cell by cell.
#include <gtest/gtest.h>

#include "app/board_ops.h"
#include "support/editor_driver.h"
#include "support/fixtures.h"
#include "world/elements.h"

namespace {

void moveTo(Editor& editor, int x, int y) {
    editor.state.cursorX = x;
    editor.state.cursorY = y;
}

// afterZero is handed on to dispatchKey for keys sent as a zero followed by their code, such as
// key::Delete and key::Insert here.
void press(Editor& editor, int code, bool afterZero = false) { dispatchKey(editor, code, afterZero); }

uint16_t lastStatus(const Editor& editor) { return currentBoard(editor).info.lastStatus; }

void expectMapInStep(const Editor& editor) {
    // Compares the live map with one rebuilt from the element table, so any step that let the two
    // drift apart fails here.
    EXPECT_EQ(editor.map.entries, expectedMap(editor).entries) << "the map differs from a rebuild";
}

// Puts an object with `code` into backbuffer slot 6 and selects it.
void selectObjectPattern(Editor& editor, std::string_view code, int colour = 0x0A) {
    StatusElement source = objectWithCode(code);
    pushPattern(editor.patterns, Element::Object, colour, &source);
    // pushPattern leaves the newest pattern in slot 6, as the Grab tests check, so selecting 6
    // plots this object.
    editor.state.pattern = 6;
}

// Elements 1..count on distinct cells from row 10 on, each an object with code "#j\r".
void fillWithObjects(Editor& editor, int count) {
    // Element j sits at cell (j % 60, 10 + j / 60): j=5 is at (5, 10), j=59 at (59, 10), j=60 at
    // (0, 11) and j=148 at (28, 12), so the floor cells (30, 20) and (5, 20) that tests plot on
    // stay free.
    for (int j = 1; j <= count; ++j)
        addElement(editor, j % 60, 10 + j / 60, Element::Object, 0x0B, objectWithCode("#" + std::to_string(j) + "\r"));
}

// Cell (0, 0) holds the player in a test editor; whichever slot is selected, plotting, erasing and
// filling there change no byte and add no element.
TEST(Plot, NothingHappensOnThePlayersCellWhateverTheSlot) {
    for (int slot : {0, 4, 6}) {
        SCOPED_TRACE(slot);
        Editor editor = makeTestEditor();
        selectObjectPattern(editor, "#end\r");
        editor.state.pattern = slot;
        TileGrid before = editor.grid;
        // Space plots, Delete after a zero erases and f fills.
        press(editor, ' ');
        press(editor, key::Delete, true);
        press(editor, 'f');
        EXPECT_EQ(editor.grid.bytes, before.bytes);
        EXPECT_EQ(lastStatus(editor), 0);
    }
}

TEST(Plot, RemovesTheElementUnderItAndClosesTheGap) {
    Editor editor = makeTestEditor();
    // Element j stands at (10 + j, 3), so the cursor at (13, 3) is on element 3.
    for (int j = 1; j <= 5; ++j)
        addElement(editor, 10 + j, 3, Element::Object, 0x0B, objectWithCode("code " + std::to_string(j) + "\r"));
    moveTo(editor, 13, 3);
    press(editor, ' ');
    const Board& board = currentBoard(editor);
    // Removing element 3 shifts 4 and 5 down to 3 and 4 with their codes, and the count drops from
    // 5 to 4.
    EXPECT_EQ(lastStatus(editor), 4);
    EXPECT_EQ(codeText(board.elements[3]), "code 4\r");
    EXPECT_EQ(codeText(board.elements[4]), "code 5\r");
    // Still 15: the element moved in the table, not on the board; it stands at cell 14, stored
    // 1-based.
    EXPECT_EQ(board.elements[3].x, 15);
    EXPECT_EQ(editor.map.at(13, 3), 0);
    EXPECT_EQ(editor.map.at(14, 3), 3);
    EXPECT_EQ(editor.map.at(15, 3), 4);
    // The default selection plots a solid in 0x0F where the element was.
    EXPECT_EQ(editor.grid.element(13, 3), Element::Solid);
    EXPECT_EQ(editor.grid.colour(13, 3), 0x0F);
    // The side panel shows the 1-based cursor (14, 4) and the element count against the limit of
    // 150.
    EXPECT_EQ(memdisplay::text(64, 0, 13), "(14, 4) 4/150");
    expectMapInStep(editor);
}

TEST(Plot, TheLimitOf150HoldsAlsoOnABoardLoadedPastIt) {
    struct Case {
        int elements;    // on the board before the plot
        bool onElement;  // plotted over a cell that holds one
        int lastStatus;  // after
        bool objectPlaced;
    };
    // With 149 the plot fits and makes 150. At 150 a plot on the floor is refused, but over an
    // element the old one is removed first, so the new one takes its place and the count stays
    // 150. At 151 the removal only brings the count down to 150, still at the limit, so the cell
    // is left empty and nothing is placed.
    const Case cases[] = {
        {149, false, 150, true},  {150, false, 150, false}, {150, true, 150, true},
        {151, false, 151, false}, {151, true, 150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elements << (c.onElement ? " on an element" : " on the floor"));
        Editor editor = makeTestEditor();
        fillWithObjects(editor, c.elements);
        selectObjectPattern(editor, "#end\r");
        // (5, 10) holds element 5 from fillWithObjects; (30, 20) is floor.
        int x = c.onElement ? 5 : 30;
        int y = c.onElement ? 10 : 20;
        moveTo(editor, x, y);
        press(editor, ' ');
        EXPECT_EQ(lastStatus(editor), c.lastStatus);
        if (c.objectPlaced) {
            EXPECT_EQ(editor.grid.element(x, y), Element::Object);
            EXPECT_EQ(editor.grid.colour(x, y), 0x0A);
            const StatusElement& placed = currentBoard(editor).elements[editor.map.at(x, y)];
            EXPECT_EQ(codeText(placed), "#end\r");
            EXPECT_EQ(placed.x, x + 1);
            EXPECT_EQ(placed.y, y + 1);
        } else {
            // A refused plot leaves or makes the cell empty in colour 0x07.
            EXPECT_EQ(editor.grid.element(x, y), Element::Empty);
            EXPECT_EQ(editor.grid.colour(x, y), 0x07);
        }
        // Whenever the count ends at 150 or below, slot 151 must hold no leftover code, e.g. after
        // the 151st element shifted down into 150.
        if (c.lastStatus <= 150) {
            EXPECT_TRUE(currentBoard(editor).elements[151].code.empty());
        }
        expectMapInStep(editor);
    }
}

TEST(Plot, BackbufferSlotsUseTheirOwnColourOnlyWithDefaultColours) {
    struct Case {
        int defaultColours, slot, colour;
    };
    // Foreground 1 on background 0 gives the current colour 0x01. Only slot 6, holding the grabbed
    // breakable of colour 0x0C, plots in its own colour, and only while defaultColours is on; slot
    // 0 always takes the current colour.
    for (const Case& c : {Case{1, 6, 0x0C}, Case{0, 6, 0x01}, Case{1, 0, 0x01}, Case{0, 0, 0x01}}) {
        SCOPED_TRACE(testing::Message() << "defaults " << c.defaultColours << " slot " << c.slot);
        Editor editor = makeTestEditor();
        editor.grid.set(5, 5, Element::Breakable, 0x0C);
        moveTo(editor, 5, 5);
        // Grabs the breakable under the cursor into slot 6 with its colour 0x0C.
        press(editor, key::Insert, true);
        editor.state.foreground = 1;
        editor.state.defaultColours = c.defaultColours;
        editor.state.pattern = c.slot;
        moveTo(editor, 6, 5);
        press(editor, ' ');
        EXPECT_EQ(editor.grid.colour(6, 5), c.colour);
    }
}

TEST(Plot, ALaterElementOnTheSameCellComesBackIntoTheMap) {
    Editor editor = makeTestEditor();
    // Elements 1 and 3 share cell (5, 5); the map shows the later one, 3.
    addElement(editor, 5, 5, Element::Object, 0x0B, objectWithCode("lower\r"));
    addElement(editor, 7, 7, Element::Object, 0x0B, objectWithCode("apart\r"));
    addElement(editor, 5, 5, Element::Object, 0x0B, objectWithCode("upper\r"));
    expectMapInStep(editor);
    moveTo(editor, 5, 5);
    press(editor, ' ');
    // Plotting removes element 3, and element 1 below it is entered in the map again instead of
    // the cell reading 0.
    EXPECT_EQ(lastStatus(editor), 2);
    EXPECT_EQ(editor.map.at(5, 5), 1);
    expectMapInStep(editor);
    press(editor, ' ');  // now the lower one goes too
    EXPECT_EQ(lastStatus(editor), 1);
    EXPECT_EQ(editor.map.at(5, 5), 0);
    // Element 2 ("apart") shifted down to index 1 once the lower element went.
    EXPECT_EQ(codeText(currentBoard(editor).elements[1]), "apart\r");
    expectMapInStep(editor);
}

TEST(Erase, EmptiesTheCellInTheCurrentColourAndKeepsThePattern) {
    Editor editor = makeTestEditor();
    addElement(editor, 4, 4, Element::Object, 0x0B, objectWithCode("x\r"));
    editor.state.pattern = 2;
    editor.state.background = 3;
    moveTo(editor, 4, 4);
    press(editor, key::Delete, true);
    EXPECT_EQ(editor.grid.element(4, 4), Element::Empty);
    // Background 3 with the default foreground 15 gives 0x3F, and the element on the cell is
    // removed.
    EXPECT_EQ(editor.grid.colour(4, 4), 0x3F);
    EXPECT_EQ(lastStatus(editor), 0);
    // Erasing does not change the selected slot.
    EXPECT_EQ(editor.state.pattern, 2);
}

// A 7 by 5 lake of water in colour 0x19 at (10..16, 10..14), with a cell of another colour inside,
// one touching only diagonally, and one of another colour touching it.
Editor lakeEditor() {
    Editor editor = makeTestEditor();
    for (int y = 10; y <= 14; ++y)
        for (int x = 10; x <= 16; ++x) editor.grid.set(x, y, Element::Water, 0x19);
    editor.grid.set(12, 12, Element::Water, 0x1A);
    editor.grid.set(17, 15, Element::Water, 0x19);  // diagonal to (16, 14)
    editor.grid.set(17, 10, Element::Water, 0x1A);  // beside (16, 10), other colour
    return editor;
}

// From (11, 11) the fill turns the 34 lake cells of 0x19 into the default solid in 0x0F. The 0x1A
// cell inside, the cell touching only diagonally and the 0x1A cell beside stay water, and the
// floor around is untouched.
TEST(FloodFill, FillsTheOrthogonallyConnectedCellsOfOneCodeAndColour) {
    Editor editor = lakeEditor();
    moveTo(editor, 11, 11);
    press(editor, 'F');
    for (int y = 10; y <= 14; ++y)
        for (int x = 10; x <= 16; ++x) {
            if (x == 12 && y == 12) continue;
            EXPECT_EQ(editor.grid.element(x, y), Element::Solid) << x << "," << y;
            EXPECT_EQ(editor.grid.colour(x, y), 0x0F);
        }
    EXPECT_EQ(editor.grid.element(12, 12), Element::Water);
    EXPECT_EQ(editor.grid.element(17, 15), Element::Water);
    EXPECT_EQ(editor.grid.element(17, 10), Element::Water);
    EXPECT_EQ(editor.grid.element(9, 10), Element::Empty);
}

TEST(FloodFill, EmptyCellsMatchWhateverTheirColourAndTheFillNeverEntersThePlayer) {
    Editor editor = makeTestEditor();
    // Empty cells match whatever their colour, so a row coloured 0 to 59 does not stop the fill
    // started at (1, 0), which covers the whole board except the player's cell.
    for (int x = 0; x < 60; ++x) editor.grid.set(x, 7, Element::Empty, x);  // a row of mixed colours
    moveTo(editor, 1, 0);
    press(editor, 'f');
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 60; ++x) {
            if (x == 0 && y == 0) continue;
            ASSERT_EQ(editor.grid.element(x, y), Element::Solid) << x << "," << y;
        }
    EXPECT_EQ(editor.grid.element(0, 0), Element::Player);
    EXPECT_EQ(editor.grid.colour(0, 0), 0x1F);
}

TEST(FloodFill, EmptyWithEmptyInANewColourEndsWithEveryCellRecoloured) {
    Editor editor = makeTestEditor();
    // Slot 4 plots empty; foreground 14 on background 2 gives 0x2E.
    editor.state.pattern = 4;
    editor.state.foreground = 14;
    editor.state.background = 2;
    moveTo(editor, 30, 12);
    // Empty over empty is still a change when the colour differs, so every cell but the player's
    // is recoloured.
    press(editor, 'f');
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 60; ++x) {
            if (x == 0 && y == 0) continue;
            ASSERT_EQ(editor.grid.colour(x, y), 0x2E) << x << "," << y;
        }
}

TEST(FloodFill, DoesNothingWhereThePatternIsAlreadyShownBlinkIncluded) {
    Editor editor = makeTestEditor();
    editor.state.blink = 1;
    // With blink on, the solid in 0x0F is shown as 0x8F, so the cell under the cursor already
    // looks like the pattern and the fill does nothing; the plain 0x0F neighbour is never reached.
    editor.grid.set(5, 5, Element::Solid, 0x8F);
    editor.grid.set(6, 5, Element::Solid, 0x0F);
    moveTo(editor, 5, 5);
    long putches = memdisplay::putchCount();
    TileGrid before = editor.grid;
    press(editor, 'f');
    EXPECT_EQ(editor.grid.bytes, before.bytes);
    EXPECT_EQ(memdisplay::putchCount(), putches);  // not even a redraw
}

TEST(FloodFill, AtTheLimitGoesLeftFirstAndStops) {
    Editor editor = makeTestEditor();
    // Elements 1 to 148 fill row 10, row 11 and row 12 up to column 28.
    fillWithObjects(editor, 148);  // rows 10 to 12
    selectObjectPattern(editor, "#end\r");
    moveTo(editor, 5, 20);
    press(editor, 'f');
    // The start cell makes 149 and its left neighbour 150; the fill then stops, so only two cells
    // below row 12 change.
    EXPECT_EQ(lastStatus(editor), 150);
    EXPECT_EQ(editor.grid.element(5, 20), Element::Object);
    EXPECT_EQ(editor.grid.element(4, 20), Element::Object);
    int written = 0;
    for (int y = 13; y < 25; ++y)
        for (int x = 0; x < 60; ++x) written += editor.grid.element(x, y) != Element::Empty;
    EXPECT_EQ(written, 2);
    expectMapInStep(editor);
}

// At 150 or past it the fill places nothing, not even on the starting cell.
TEST(FloodFill, ABoardAtOrPastTheLimitGetsNoNewElements) {
    for (int count : {150, 151}) {
        SCOPED_TRACE(count);
        Editor editor = makeTestEditor();
        fillWithObjects(editor, count);
        selectObjectPattern(editor, "#end\r");
        moveTo(editor, 5, 20);
        TileGrid before = editor.grid;
        press(editor, 'f');
        EXPECT_EQ(lastStatus(editor), count);
        EXPECT_EQ(editor.grid.bytes, before.bytes);
    }
}

// Ten slots, 6 newest to 15 oldest, take the grabs. After ten grabs slot 15 holds the first, "#0";
// the eleventh pushes it out with its template, leaving "#1" as the oldest and "#10" as the
// newest.
TEST(Grab, TheEleventhGrabDropsTheFirstWithItsTemplate) {
    Editor editor = makeTestEditor();
    for (int j = 0; j <= 10; ++j)
        addElement(editor, j + 1, 2, Element::Object, 0x0B, objectWithCode("#" + std::to_string(j) + "\r"));
    for (int j = 0; j <= 10; ++j) {
        moveTo(editor, j + 1, 2);
        press(editor, key::Insert, true);
        if (j == 9) {
            EXPECT_EQ(codeText(*patternTemplate(editor.patterns, 15)), "#0\r");
        }
    }
    EXPECT_EQ(codeText(*patternTemplate(editor.patterns, 15)), "#1\r");
    EXPECT_EQ(codeText(*patternTemplate(editor.patterns, 6)), "#10\r");
    EXPECT_EQ(editor.patterns.slots[6].element, Element::Object);
    EXPECT_EQ(editor.patterns.slots[6].colour, 0x0B);
    EXPECT_EQ(lastStatus(editor), 11);  // grabbing leaves the board as it was
}

// A grabbed passage plotted again becomes element 2 with p3 and code copied, and its code lives in
// a buffer of its own, apart from both the original element's and the backbuffer template's.
TEST(Grab, APlottedPassageIsASecondPassageWithItsOwnCode) {
    Editor editor = makeTestEditor();
    StatusElement passage = newPassageElement(0, 0, 3);
    passage.code = {'h', 'i', '\r'};
    passage.codeLength = 3;
    addElement(editor, 8, 8, Element::Passage, 0x1F, passage);
    moveTo(editor, 8, 8);
    press(editor, key::Insert, true);
    editor.state.pattern = 6;
    moveTo(editor, 20, 8);
    press(editor, ' ');
    const Board& board = currentBoard(editor);
    ASSERT_EQ(lastStatus(editor), 2);
    EXPECT_EQ(editor.grid.element(20, 8), Element::Passage);
    EXPECT_EQ(board.elements[2].p3, 3);
    EXPECT_EQ(codeText(board.elements[2]), "hi\r");
    EXPECT_NE(board.elements[2].code.data(), board.elements[1].code.data());
    EXPECT_NE(board.elements[2].code.data(), patternTemplate(editor.patterns, 6)->code.data());
    // The grabbed player's cell carries no element.
    moveTo(editor, 0, 0);
    // Grabbing the player's cell fills slot 6 with the player tile.
    press(editor, key::Enter, true);
    EXPECT_EQ(editor.patterns.slots[6].element, Element::Player);
    EXPECT_EQ(patternTemplate(editor.patterns, 6), nullptr);
}

// Elements 1: code "A"; 2: bound to 1; 3: code "B"; 4: bound to 3; 5: bound to itself; 6: bound to 4.
Editor boundEditor() {
    Editor editor = makeTestEditor();
    addElement(editor, 1, 5, Element::Object, 0x0B, objectWithCode("A\r"));
    addElement(editor, 2, 5, Element::Object, 0x0B, boundTo(1));
    addElement(editor, 3, 5, Element::Object, 0x0B, objectWithCode("B\r"));
    addElement(editor, 4, 5, Element::Object, 0x0B, boundTo(3));
    addElement(editor, 5, 5, Element::Object, 0x0B, boundTo(5));
    addElement(editor, 6, 5, Element::Object, 0x0B, boundTo(4));
    return editor;
}

TEST(Bindings, FollowTheirElementWhenTheTableClosesAGap) {
    struct Case {
        int removedX;
        std::vector<int> codeLengths;  // of elements 1..5 afterwards
        std::vector<std::string> codes;
    };
    // Removing element 1 ("A"): element 2 gets its own copy of "A" and keeps running it; 3 ("B")
    // becomes 2; 4, bound to 3, becomes 3 bound to 2 (-2); 5, bound to itself, becomes 4 bound to
    // 4 (-4); 6, bound to 4, becomes 5 bound to 3 (-3).
    const Case cases[] = {
        // The element bound to the removed one keeps running "A" through its own copy.
        {1, {2, 2, -2, -4, -3}, {"A\r", "B\r", "", "", ""}},
        // A removed bound element takes nothing with it; those above move down.
        {2, {2, 2, -2, -4, -3}, {"A\r", "B\r", "", "", ""}},
        {4, {2, -1, 2, -4, 0}, {"A\r", "", "B\r", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removedX);
        Editor editor = boundEditor();
        moveTo(editor, c.removedX, 5);
        // Delete after a zero removes the element under the cursor at (x, 5).
        press(editor, key::Delete, true);
        const Board& board = currentBoard(editor);
        ASSERT_EQ(lastStatus(editor), 5);
        for (int j = 1; j <= 5; ++j) {
            SCOPED_TRACE(j);
            EXPECT_EQ(board.elements[j].codeLength, c.codeLengths[j - 1]);
            EXPECT_EQ(codeText(board.elements[j]), c.codes[j - 1]);
        }
        expectMapInStep(editor);
    }
}

TEST(Bindings, AGrabbedBoundElementCarriesTheCodeItRuns) {
    Editor editor = boundEditor();
    // Element 2 runs "A" through its binding to 1.
    moveTo(editor, 2, 5);  // bound to "A"
    press(editor, key::Insert, true);
    moveTo(editor, 5, 5);  // bound to itself: runs nothing
    press(editor, key::Insert, true);
    // The second grab pushed the first from slot 6 to slot 7.
    const StatusElement* runsA = patternTemplate(editor.patterns, 7);
    ASSERT_NE(runsA, nullptr);
    // The template holds its own copy of the code it ran, length 2 instead of the binding -1; the
    // self-bound element gives length 0.
    EXPECT_EQ(runsA->codeLength, 2);
    EXPECT_EQ(codeText(*runsA), "A\r");
    EXPECT_EQ(patternTemplate(editor.patterns, 6)->codeLength, 0);

    editor.state.pattern = 7;
    moveTo(editor, 30, 20);
    press(editor, ' ');
    // The board held six elements, so the plot makes element 7, with its own copy of "A".
    const StatusElement& placed = currentBoard(editor).elements[7];
    EXPECT_EQ(placed.codeLength, 2);
    EXPECT_EQ(codeText(placed), "A\r");
}

// storeBoard compresses the grid into the board; enterBoard expands it back and rebuilds the map,
// so the junk written between them is replaced.
TEST(BoardSwitching, StoreThenEnterGivesBackTheTilesMapAndPlayer) {
    Editor editor = makeTestEditor();
    Board& board = currentBoard(editor);
    board.elements[0].x = 31;
    board.elements[0].y = 13;
    addElement(editor, 3, 3, Element::Object, 0x0B, objectWithCode("x\r"));
    StatusElement outside = objectWithCode("y\r");
    addElement(editor, 4, 4, Element::Object, 0x0B, outside);
    // x=61 lies past the 60 columns, so element 2 stays out of the rebuilt map.
    board.elements[2].x = 61;  // off the board: never in the map
    editor.grid.set(30, 12, Element::Player, 0x1F);
    editor.grid.set(59, 24, Element::Line, 0x0E);
    TileGrid before = editor.grid;
    storeBoard(editor);
    // Filling grid and map with junk leaves only enterBoard to make them right again.
    editor.grid.bytes.fill(0xAA);
    editor.map.entries.fill(9);
    enterBoard(editor);
    EXPECT_EQ(editor.grid.bytes, before.bytes);
    EXPECT_EQ(editor.map.at(3, 3), 1);
    EXPECT_EQ(editor.map.at(4, 4), 0);
    expectMapInStep(editor);
    // Matches element 0's 1-based (31, 13) and the player tile placed at (30, 12).
    EXPECT_EQ(editor.state.playerX, 30);
    EXPECT_EQ(editor.state.playerY, 12);
}

}  // namespace
