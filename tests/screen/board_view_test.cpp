/*
 * Checks the editor's screen drawing against an in-memory display: the sidebar template, the
 * state-driven panel drawn over it, board cells, the cursor highlight and the centred board title.
 * The fixture resets the memory display and the putch log, then builds a one-board world, a grid
 * with the player at 0,0 and six pattern slots, so every test starts from the same screen and
 * data. Results are read back cell by cell through memdisplay queries or, where the order of
 * writes matters, through a display that only logs coordinates. updatePanel draws only the parts
 * that depend on state, so tests that check what it leaves in place call drawSidebar first.
 */
#include "screen/board_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "screen/display/memory_display.h"
#include "support/screen_check.h"
#include "world/elements.h"

namespace {

using Cell = std::pair<int, int>;

// A display that only records where putch wrote, in order.
std::vector<Cell>& recorded() {
    // A function-local static, so it outlives each test; SetUp clears it, and the cursor-area test
    // clears it again before each case.
    static std::vector<Cell> cells;
    return cells;
}
// Character and colour are dropped, so assertions can compare only positions and their order.
void recordPutch(int x, int y, int, int) { recorded().push_back({x, y}); }
// The copy is made once; the other entries stay those of the memory display, but cells written
// through this putch never reach the memory display's contents.
const DisplayMethod& recordingDisplay() {
    static DisplayMethod method = memdisplay::method;
    method.putch = recordPutch;
    return method;
}

// Colours of columns [from, to] of a row as two-digit hex pairs.
std::string colours(int y, int from = 60, int to = 79) {
    // Three bytes hold two hex digits and snprintf's terminator. A cell of colour 0x1F gives "1F",
    // so columns 69-72 all in 1F read "1F1F1F1F"; the default range 60-79 is the sidebar.
    std::string out;
    char hex[3];
    for (int x = from; x <= to; ++x) {
        std::snprintf(hex, sizeof hex, "%02X", memdisplay::colourAt(x, y));
        out += hex;
    }
    return out;
}

// `count` cells of one colour, in the form `colours` gives.
std::string run(int count, const char* colour) {
    // Builds the expected side of a `colours` comparison, e.g. run(3, "1F") is "1F1F1F".
    std::string out;
    for (int i = 0; i < count; ++i) out += colour;
    return out;
}

// Fresh world, grid, map, pattern buffer and editor state per test; `display` is the memory
// display unless a test passes the recording one.
class BoardView : public ::testing::Test {
protected:
    void SetUp() override {
        memdisplay::reset();
        recorded().clear();
        // The board title "Morvane World" is what the centred-title case expects to start at
        // column 24.
        world = newWorld();
        world->boards.push_back(newBoard("Morvane World"));
        // The player cell: drawBoard is expected to show character 2 in 0x1F here.
        grid.set(0, 0, Element::Player, 0x1F);
        // Fills slots 0-5, the fixed patterns that the template draws at columns 61-66; the
        // backbuffer test adds slots 6 and up.
        patterns.slots = {{{Element::Solid, 0x0F},
                           {Element::Normal, 0x0F},
                           {Element::Breakable, 0x0F},
                           {Element::Water, 0x0F},
                           {Element::Empty, 0x0F},
                           {Element::Line, 0x0F}}};
    }

    // Always the first board; tests that set state.board elsewhere still edit this one.
    Board& board() { return *world->boards[0]; }
    // Redraws the panel from the fixture's current state, world and patterns onto the memory
    // display.
    void panel() { updatePanel(display, state, *world, patterns); }

    const DisplayMethod& display = memdisplay::method;
    std::unique_ptr<World> world;
    EditorState state;
    TileGrid grid;
    StatusMap map;
    PatternBuffer patterns;
};

TEST_F(BoardView, SidebarTemplateWhole) {
    drawSidebar(display);

    // 500 writes is 20 columns by 25 rows, the size of the sidebar from column 60 to 79.
    EXPECT_EQ(memdisplay::putchCount(), 500);
    // The colour samples of row 23 that have no letter of their own yet.
    ColourLegend legend = kEditorColours;
    // Extra legend letters for the colours in row 23 that kEditorColours has no letter for, so the
    // colour map below can name them.
    legend.insert({{'1', 0x01},
                   {'3', 0x03},
                   {'4', 0x04},
                   {'5', 0x05},
                   {'6', 0x06},
                   {'A', 0x19},
                   {'C', 0x3B},
                   {'D', 0x4C},
                   {'E', 0x5D},
                   {'F', 0x6E},
                   {'H', 0x7F}});
    expectScreen(memdisplay::snapshot(),
                 {
                     "",
                     "                                                             Morvane -",
                     "",
                     "                                                              L  Load  H  Help",
                     "                                                              S  Save  Q  Quit",
                     "",
                     "                                                              I  Info  W  World",
                     "                                                              B  Switch Boards",
                     "",
                     "                                                               F1    Item",
                     "                                                               F2    Creature",
                     "                                                               F3    Terrain",
                     "                                                               F4    Enter Text",
                     "",
                     "                                                              Space  Plot",
                     "                                                               Tab   Draw",
                     "",
                     "                                                              P  Pattern",
                     "                                                              C  Color",
                     "                                                              V  Blink",
                     "",
                     "                                                             █▓▒░ ╬│",
                     "",
                     "                                                             ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀",
                     "",
                 },
                 {
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBBBBBBBBBBBBBBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBBBBBBBBBBBBBBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBBBBBBBBBBBBBBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBoooBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrBBBBBBrrrBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBBBBBBBBBBBBBBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBoooBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrBBBBBBBBBBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBBBBBBBBBBBBBBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooooooBBBBBBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrrrrrBBBBBBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooooooBBBBBBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrrrrrBBBBBBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBBBBBBBBBBBBBBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooooooBBBBBBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrrrrrBBBBBBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBBBBBBBBBBBBBBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrBBBBBBBBBBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBBBBBBBBBBBBBBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBWWWWWW1WWWWWBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBBBBBBBBBBBBBBBBBBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBk1g3456wdAvCDEFHBBB",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBBBBBBBBBBBBBBBBBBBB",
                 },
                 legend);
}

// The status text sits centred on column 70 with its first column at 70 minus half its length:
// "(1, 1) 0/150" is 12 long and starts at 64, "(60, 25) 150/150" is 16 long and starts at 62.
// Cursor coordinates are shown one-based.
TEST_F(BoardView, StatusTextCentredAtColumnSeventy) {
    struct Case {
        int x, y, lastStatus;
        std::string row;  // columns 60-79, over a row first filled with X
    };
    const std::vector<Case> cases = {
        {59, 24, 150, "XX(60, 25) 150/150XX"},
        {0, 0, 0, "XX  (1, 1) 0/150  XX"},
        {9, 4, 7, "XX  (10, 5) 7/150 XX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Prefilling with X in 0x4E shows which cells the panel clears: columns 60-61 and 78-79
        // keep their X, columns 62-77 are rewritten.
        for (int x = 60; x < 80; ++x) memdisplay::method.putch(x, 0, 'X', 0x4E);
        state.cursorX = c.x;
        state.cursorY = c.y;
        // lastStatus is a 16-bit field, hence the cast.
        board().info.lastStatus = static_cast<uint16_t>(c.lastStatus);
        panel();
        EXPECT_EQ(memdisplay::rowBytes(0, 60, 79), c.row);
        // The text's own spaces are in its colour; the cleared cells around it in the panel's.
        const std::size_t first = c.row.find('(');
        const std::size_t last = c.row.find_last_not_of(" X");
        for (std::size_t i = 2; i <= 17; ++i) {
            const bool text = i >= first && i <= last;
            EXPECT_EQ(memdisplay::colourAt(60 + static_cast<int>(i), 0), text ? 0x1C : 0x1F) << i;
        }
    }
}

// The cases trace the marker columns: foreground f at 61+f (15 gives 76), background b at 69+b (3
// gives 72), pattern p at 61+p for p up to 5 but 62+p from 6 on (6 gives 68, 15 gives 77),
// skipping column 67 between the fixed patterns and the backbuffer.
TEST_F(BoardView, MarkersFollowColoursAndPattern) {
    struct Case {
        int foreground, background, pattern;
        int foregroundColumn, backgroundColumn, patternColumn;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 61, 69, 61},
        {15, 7, 5, 76, 76, 66},
        {7, 3, 6, 68, 72, 68},
        {9, 1, 15, 70, 70, 77},
    };
    // The template is drawn once for all cases, so each panel call must wipe the marker the
    // previous case left.
    drawSidebar(display);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        state.foreground = c.foreground;
        state.background = c.background;
        state.pattern = c.pattern;
        panel();
        // Each marker row holds exactly its one marker: the previous one is wiped.
        for (int x = 61; x <= 77; ++x) {
            const bool marked = x == c.patternColumn;
            // Row 20 holds the pattern marker: character 0x1F in 0x17, every other cell a blank in
            // the panel colour 0x1F.
            EXPECT_EQ(memdisplay::charAt(x, 20), marked ? 0x1F : ' ') << x;
            EXPECT_EQ(memdisplay::colourAt(x, 20), marked ? 0x17 : 0x1F) << x;
        }
        // Rows 22 and 24 hold the foreground and background markers, characters 0x1F and 0x1E,
        // each coloured 0x17.
        for (int x = 61; x <= 76; ++x) {
            EXPECT_EQ(memdisplay::charAt(x, 22), x == c.foregroundColumn ? 0x1F : ' ') << x;
            EXPECT_EQ(memdisplay::charAt(x, 24), x == c.backgroundColumn ? 0x1E : ' ') << x;
        }
        EXPECT_EQ(memdisplay::colourAt(c.foregroundColumn, 22), 0x17);
        EXPECT_EQ(memdisplay::colourAt(c.backgroundColumn, 24), 0x17);
    }
}

// With the fixture's default state "Draw" and "Blink" are shown in 0x1F and column 78 of row 23
// shows 'D' in 0x1E; setting draw mode and blink and clearing defaultColours turns both words 0x1E
// and the letter into 'd' in 0x18.
TEST_F(BoardView, FlagsLightUp) {
    drawSidebar(display);
    panel();
    EXPECT_EQ(memdisplay::text(69, 15, 4), "Draw");
    EXPECT_EQ(colours(15, 69, 72), run(4, "1F"));
    EXPECT_EQ(colours(19, 65, 69), run(5, "1F"));
    EXPECT_EQ(memdisplay::charAt(78, 23), 'D');
    EXPECT_EQ(memdisplay::colourAt(78, 23), 0x1E);

    state.drawMode = 1;
    state.blink = 1;
    state.defaultColours = 0;
    panel();
    EXPECT_EQ(colours(15, 69, 72), run(4, "1E"));
    EXPECT_EQ(memdisplay::text(65, 19, 5), "Blink");
    EXPECT_EQ(colours(19, 65, 69), run(5, "1E"));
    EXPECT_EQ(memdisplay::charAt(78, 23), 'd');
    EXPECT_EQ(memdisplay::colourAt(78, 23), 0x18);
}

// Up to eight title characters fit columns 71-78 in 0x17; a ninth causes five characters plus
// "..." in the panel colour. The window title always carries the full title after the "Morvane - "
// prefix.
TEST_F(BoardView, WorldTitleShortenedPastEightCharacters) {
    drawSidebar(display);
    state.worldTitle = "ABCDEFGH";
    panel();
    EXPECT_EQ(memdisplay::rowBytes(1, 71, 79), "ABCDEFGH ");
    EXPECT_EQ(colours(1, 71, 79), run(8, "17") + "1F");
    EXPECT_EQ(memdisplay::title(), "Morvane - ABCDEFGH");

    state.worldTitle = "ABCDEFGHI";
    panel();
    EXPECT_EQ(memdisplay::rowBytes(1, 71, 79), "ABCDE... ");
    EXPECT_EQ(colours(1, 71, 79), run(5, "17") + run(4, "1F"));
    EXPECT_EQ(memdisplay::title(), "Morvane - ABCDEFGHI");

    // A shorter title does not blank what the longer one left; the template does.
    state.worldTitle = "XY";
    // Only two cells are written, so "CDE..." from the previous title remains until drawSidebar
    // repaints the template.
    panel();
    EXPECT_EQ(memdisplay::rowBytes(1, 71, 78), "XYCDE...");
    drawSidebar(display);
    panel();
    EXPECT_EQ(memdisplay::rowBytes(1, 71, 78), "XY      ");
}

// The prefix "Morvane - " is 10 characters, so the window title is 254 characters long here.
TEST_F(BoardView, WindowTitleKeepsAtMost244TitleCharacters) {
    state.worldTitle = std::string(300, 'w');
    panel();
    EXPECT_EQ(memdisplay::title(), "Morvane - " + std::string(244, 'w'));
}

// Slots 6-15 appear at columns 68-77. Slot 7 takes its character from templates[1]; its expected
// colour 0x9E pairs the background 9 of underColour 0x9F with the foreground E of the slot colour
// 0x0E. Slot 8 has no template, slots 9-14 are blank in 0x07, and slot 15's colour byte 'T' is
// shown as the character in 0x4F.
TEST_F(BoardView, BackbufferPreviewsUseTheirTemplatesWithoutGrid) {
    patterns.slots[6] = {Element::Line, 0x0E};
    patterns.slots[7] = {Element::Object, 0x0E};
    patterns.templates[1] = std::make_unique<StatusElement>();
    patterns.templates[1]->p1 = 'Q';
    patterns.templates[1]->underElement = Element::Water;
    patterns.templates[1]->underColour = 0x9F;
    patterns.slots[8] = {Element::Pusher, 0x0C};  // grabbed without its element
    patterns.slots[15] = {Element::TextRed, 'T'};
    drawSidebar(display);
    panel();
    EXPECT_EQ(memdisplay::rowBytes(21, 68, 77), std::string("\xCEQ\x1F      T"));
    EXPECT_EQ(colours(21, 68, 77), "0E9E0C" + run(6, "07") + "4F");
    // Column 67 in 0x01 is the template's separator, not a pattern.
    EXPECT_EQ(colours(21, 61, 67), run(6, "0F") + "01") << "the fixed patterns stay as the template drew them";
}

// Board 5 does not exist in a one-board world; every call must still return and write nothing off
// the screen, and the status shows the default "(1, 1) 0/150" starting at 64.
TEST_F(BoardView, CurrentBoardMissingDrawsSafely) {
    state.board = 5;
    panel();
    drawBoard(display, *world, state, grid, map);
    drawBoardTitle(display, *world, state);
    EXPECT_EQ(memdisplay::rowBytes(0, 64, 75), "(1, 1) 0/150");
    EXPECT_EQ(memdisplay::outOfRangeWrites(), 0);
}

TEST_F(BoardView, DrawBoardWritesEveryCellRowByRow) {
    grid.set(59, 24, Element::Solid, 0x2A);
    drawBoard(recordingDisplay(), *world, state, grid, map);
    // 1500 writes is 60 columns by 25 rows; write i must land on column i % 60, row i / 60, so
    // rows are drawn top to bottom and each left to right.
    ASSERT_EQ(recorded().size(), 1500u);
    for (int i = 0; i < 1500; ++i) ASSERT_EQ(recorded()[i], Cell(i % 60, i / 60)) << i;

    drawBoard(display, *world, state, grid, map);
    // Second pass on the memory display: the player, the solid placed at 59,24 and an empty cell
    // in 0x07.
    EXPECT_EQ(memdisplay::charAt(0, 0), 2);
    EXPECT_EQ(memdisplay::colourAt(0, 0), 0x1F);
    EXPECT_EQ(memdisplay::charAt(59, 24), 219);
    EXPECT_EQ(memdisplay::colourAt(59, 24), 0x2A);
    EXPECT_EQ(memdisplay::colourAt(30, 12), 0x07);
}

// The status map gives the element index per cell. Element 3 has under colour 0x1F, and 5,5 is
// expected in 0x1E: background 1 from the under colour, foreground E from the grid colour 0x0E.
// Cell 6,5 maps to 0 and shows element 0's 'P'.
TEST_F(BoardView, CellsUseTheElementTheMapNames) {
    board().elements[0].p1 = 'P';
    board().elements[3].p1 = 'X';
    board().elements[3].underElement = Element::Water;
    board().elements[3].underColour = 0x1F;
    grid.set(5, 5, Element::Object, 0x0E);
    grid.set(6, 5, Element::Object, 0x0E);
    map.set(5, 5, 3);
    map.set(6, 5, 0);

    board().info.lastStatus = 3;
    drawBoard(display, *world, state, grid, map);
    EXPECT_EQ(memdisplay::charAt(5, 5), 'X');
    EXPECT_EQ(memdisplay::colourAt(5, 5), 0x1E);
    EXPECT_EQ(memdisplay::charAt(6, 5), 'P') << "no entry means element 0";

    // An entry past the board's last element falls back to element 0.
    board().info.lastStatus = 2;
    drawBoardCell(display, *world, state, grid, map, 5, 5);
    EXPECT_EQ(memdisplay::charAt(5, 5), 'P');
    EXPECT_EQ(memdisplay::colourAt(5, 5), 0x0E);
    map.set(5, 5, 255);
    board().info.lastStatus = 151;
    drawBoardCell(display, *world, state, grid, map, 5, 5);
    EXPECT_EQ(memdisplay::charAt(5, 5), 'P');
}

// The expected pairs are not one bit flip: 0x1F gives 0x17 and 0x00 gives 0x08, but 0x08, 0x19 and
// 0x80 all give 0x07.
TEST_F(BoardView, CursorHighlightFlipsIntensity) {
    const std::vector<std::pair<int, int>> cases = {
        {0x1F, 0x17}, {0x0F, 0x07}, {0x00, 0x08}, {0x08, 0x07}, {0x19, 0x07},
        {0x80, 0x07}, {0x9F, 0x97}, {0x4E, 0x46}, {0xF3, 0xFB},
    };
    state.cursorX = 20;
    state.cursorY = 7;
    for (auto [plain, highlight] : cases) {
        SCOPED_TRACE(plain);
        grid.set(20, 7, Element::Solid, plain);
        drawCursorCell(display, *world, state, grid, map);
        EXPECT_EQ(memdisplay::charAt(20, 7), 219);
        EXPECT_EQ(memdisplay::colourAt(20, 7), highlight);
    }
    // The highlight starts from the drawn colour, not the colour byte: the player is always 1Fh.
    state.cursorX = 0;
    state.cursorY = 0;
    grid.set(0, 0, Element::Player, 0x00);
    drawCursorCell(display, *world, state, grid, map);
    EXPECT_EQ(memdisplay::charAt(0, 0), 2);
    EXPECT_EQ(memdisplay::colourAt(0, 0), 0x17);
    // One putch per drawCursorCell call; SetUp reset the count to zero.
    EXPECT_EQ(memdisplay::putchCount(), static_cast<long>(cases.size()) + 1);
}

// The area is the 3 by 3 block around the cursor, clipped to the 60 by 25 board and written row by
// row: a corner gives 4 cells, an edge 6, an inner cell 9.
TEST_F(BoardView, CursorAreaDrawsOnlyOnBoardCellsInOrder) {
    struct Case {
        int x, y;
        std::vector<Cell> cells;
    };
    const std::vector<Case> cases = {
        {0, 0, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {59, 24, {{58, 23}, {59, 23}, {58, 24}, {59, 24}}},
        {59, 0, {{58, 0}, {59, 0}, {58, 1}, {59, 1}}},
        {0, 12, {{0, 11}, {1, 11}, {0, 12}, {1, 12}, {0, 13}, {1, 13}}},
        {30, 12, {{29, 11}, {30, 11}, {31, 11}, {29, 12}, {30, 12}, {31, 12}, {29, 13}, {30, 13}, {31, 13}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        recorded().clear();
        state.cursorX = c.x;
        state.cursorY = c.y;
        redrawCursorArea(recordingDisplay(), *world, state, grid, map);
        EXPECT_EQ(recorded(), c.cells);
    }
}

// Line cells are drawn according to their neighbours; 10,10 changes character only when the redraw
// around the cursor at 10,11 reaches it.
TEST_F(BoardView, CursorAreaShowsNewLineJoins) {
    grid.set(10, 10, Element::Line, 0x0F);
    grid.set(11, 10, Element::Line, 0x0F);
    drawBoard(display, *world, state, grid, map);
    EXPECT_EQ(memdisplay::charAt(10, 10), 198);

    // A line placed below joins the one above it once the area around the cursor is redrawn.
    grid.set(10, 11, Element::Line, 0x0F);
    state.cursorX = 10;
    state.cursorY = 11;
    redrawCursorArea(display, *world, state, grid, map);
    EXPECT_EQ(memdisplay::charAt(10, 10), 201);
    EXPECT_EQ(memdisplay::charAt(10, 11), 208);
    EXPECT_EQ(memdisplay::colourAt(10, 11), 0x0F) << "drawn plain, not highlighted";
}

// The first column is 30 minus half the shown length: 13 characters start at 24, 2 at 29, 1 or
// none at 30, and 60 at 0.
TEST_F(BoardView, BoardTitleCentredOverTheBoard) {
    struct Case {
        std::string title;
        int firstColumn;
    };
    // The title is text: a 0 byte ends what is shown, and the centring counts only what comes before it.
    const std::vector<Case> cases = {
        {"Morvane World", 24},     {std::string("AB\0CD", 5), 29}, {std::string("\0XYZ", 4), 30}, {"A", 30}, {"AB", 29},
        {std::string(60, 'T'), 0},
    };
    for (const Case& c : cases) {
        // Only the text before the first 0 byte is expected on screen.
        const std::string shown = c.title.substr(0, c.title.find('\0'));
        SCOPED_TRACE(shown);
        // Reset per case so each case's write count and row 0 hold only its own title.
        memdisplay::reset();
        board().title = c.title;
        drawBoardTitle(display, *world, state);
        // One write per shown character: no padding is drawn around the title.
        EXPECT_EQ(memdisplay::putchCount(), static_cast<long>(shown.size()));
        EXPECT_EQ(memdisplay::text(c.firstColumn, 0, shown.size()), shown);
        if (!shown.empty()) {
            EXPECT_EQ(colours(0, c.firstColumn, c.firstColumn + static_cast<int>(shown.size()) - 1),
                      run(static_cast<int>(shown.size()), "70"));
        }
        // Searches from just after the title; npos means every later cell on row 0 is a blank.
        EXPECT_EQ(memdisplay::rowBytes(0).find_first_not_of(' ', c.firstColumn + shown.size()), std::string::npos)
            << "nothing after the 0 byte";
    }
}

// A 200-character title starts at 30 - 100 = -70, so column 0 shows title character 70 and column
// 79 character 149; nothing wraps onto row 1.
TEST_F(BoardView, OverlongBoardTitleIsClippedToTheScreen) {
    // A title from a foreign file may be longer than the screen: cut at both edges, never wrapped.
    std::string title;
    // Letters cycle a to z, so the shown slice proves which offset landed at column 0.
    for (int i = 0; i < 200; ++i) title += static_cast<char>('a' + i % 26);
    board().title = title;
    drawBoardTitle(display, *world, state);
    EXPECT_EQ(memdisplay::outOfRangeWrites(), 0);
    EXPECT_EQ(memdisplay::rowBytes(0), title.substr(70, 80));
    EXPECT_EQ(memdisplay::charAt(0, 1), ' ');
}

}  // namespace
