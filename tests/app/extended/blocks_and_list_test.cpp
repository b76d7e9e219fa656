// Blocks, paste and the status element list of extended mode, driven through the whole editor with
// `morvane -x`: the screens they show, the bytes saved after them, and their undo steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "screen/dialogs.h"
#include "support/editor_driver.h"
#include "support/fixtures.h"
#include "support/key_script.h"
#include "support/screen_check.h"
#include "support/test_support.h"
#include "world/board_properties.h"
#include "world/elements.h"
#include "world/tiles.h"
#include "world/world_file.h"

namespace {

// Each test starts from a reset memory display and character picker, and holds a ScratchDir for
// the length of the test.
class BlocksAndListTest : public ::testing::Test {
protected:
    void SetUp() override {
        memdisplay::reset();
        resetCharacterPicker();
    }
    ScratchDir dir;
};

// Save As under a name not taken yet, and the key that leaves "Written.".
std::string saveAs(const std::string& name) { return "S" + times(12, "<bs>") + name + "<ret><esc>"; }

// Expands a board's stored tiles into a grid so cells can be read by coordinate.
TileGrid gridOf(const Board& board) {
    TileGrid grid;
    expandTiles(board.tiles.data(), board.tiles.size(), &grid);
    return grid;
}

// A failed load is reported with the file name but does not stop the test; callers check for null
// themselves.
std::unique_ptr<World> loaded(const std::string& file) {
    auto world = loadWorld(file);
    EXPECT_NE(world, nullptr) << file;
    return world;
}

// The editor's colours and the brown of a highlighted yellow wall.
ColourLegend withBrown() {
    ColourLegend legend = kEditorColours;
    // n marks the highlighted wall cells in the expected colours; the copy leaves kEditorColours
    // unchanged.
    legend['n'] = 0x06;
    return legend;
}

// Compares characters and colours only, ignoring any other field of the snapshot.
bool sameScreen(const ScreenShot& a, const ScreenShot& b) { return a.chars == b.chars && a.colours == b.colours; }

std::string trimmedText(const ScreenShot& shot, int x, int y, int width) {
    std::string text = shot.text(x, y, width);
    // Cuts trailing spaces. On an all-space row, find_last_not_of gives npos, which plus one wraps
    // to 0, so the whole text goes and the result is empty.
    return text.erase(text.find_last_not_of(' ') + 1);
}

// The prompt area's rows 3 to 11 as text.
std::vector<std::string> promptRows(const ScreenShot& shot) {
    std::vector<std::string> rows;
    // Columns 61 to 79 of nine rows, one per line of the block prompt.
    for (int y = 3; y <= 11; ++y) rows.push_back(trimmedText(shot, 61, y, 19));
    return rows;
}

// ---- Blocks ----

TEST_F(BlocksAndListTest, MarkingABlockHighlightsItAndShowsItsKeysUntilOneEndsIt) {
    auto world = worldWithBoards(1);
    // A row of eight yellow walls along y 2, the bottom row of the block marked below.
    for (int x = 0; x < 8; ++x) setStoredTile(*world->boards[0], x, 2, Element::Normal, 0x0E);
    writeWorldFile("wall.zzt", *world);
    // Draw mode on (on the player's cell, where it plots nothing), a block from there to (3, 2).
    keys("<tab>X<right><right><right><down><down><snap>z<snap><esc><snap><quit>");
    EditorRun run = runExtendedEditorWithScript({"wall.zzt"});
    // One snapshot per <snap>: just marked, after z, and after Esc.
    ASSERT_EQ(run.snapshots.size(), 3u);
    // From (0, 0) to (3, 2) inclusive is 4 by 3.
    EXPECT_EQ(promptRows(run.snapshots[0]),
              (std::vector<std::string>{"Block 4x3", "", "C   Copy", "X   Cut", "Del Erase", "F   Fill",
                                        "H   Flip left-right", "V   Flip top-bottom", "Esc Cancel"}));
    // The top bar shows the cursor 1-based at (4, 3) and 0 of 150 elements; only the first four
    // wall cells carry the highlight colour.
    expectScreen(run.snapshots[0],
                 {
                     "☻                                                               (4, 3) 0/150",
                     "                                                             Morvane - UNTITLED",
                     "▓▓▓▓▓▓▓▓                                                     Size 199",
                     "                                                             Block 4x3",
                     "",
                     "                                                             C   Copy",
                     "                                                             X   Cut",
                     "                                                             Del Erase",
                     "                                                             F   Fill",
                     "                                                             H   Flip left-right",
                     "                                                             V   Flip top-bottom",
                     "                                                             Esc Cancel",
                     "                                                               F4    Enter Text",
                     "",
                     "                                                              Space  Plot",
                     "                                                               Tab   Draw",
                     "",
                     "                                                              P  Pattern",
                     "                                                              C  Color",
                     "                                                              V  Blink",
                     "                                                             ▼",
                     "                                                             █▓▒░ ╬│",
                     "                                                                            ▼",
                     "                                                             ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ D",
                     "                                                                     ▲",
                 },
                 {
                     "hWWWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBBBB............BBBB",
                     "WWWWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBBBBBBBBBBBhhhhhhhhB",
                     "nnnnyyyywwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBBBBBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBBBBBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBBBBBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBYBBBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBYBBBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBYYYBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBYBBBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBYBBBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBYBBBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBYYYBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBrrrrrrrBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBBBBBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBoooooooBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBrrrrrrrBYYYYBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBBBBBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBoooBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBrrrBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBoooBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBhBBBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBWWWWWW.wwwwwwwwwwBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBBBBBBBBBBBBBBBBhBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBk.g....wd.v.....BYB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBBBBBBBBBhBBBBBBBBBB",
                 },
                 withBrown());
    EXPECT_TRUE(sameScreen(run.snapshots[1], run.snapshots[0])) << "another key is ignored and the block stays";
    EXPECT_EQ(trimmedText(run.snapshots[2], 61, 3, 19), " L  Load  H  Help");
    EXPECT_EQ(run.snapshots[2].colourAt(2, 2), 0x0E) << "the highlight is gone but for the cursor";
    EXPECT_EQ(run.snapshots[2].charAt(1, 0), ' ') << "nothing was plotted";
}

TEST_F(BlocksAndListTest, CutAndPasteCarryElementsWithTheirCodeAcrossBoardsAndLoad) {
    auto world = worldWithBoards(2);
    Board& board = *world->boards[0];
    placeElement(board, 5, 5, Element::Object, 0x0A, objectWithCode("@guard\r#end\r"));
    // Bound to element 1, the guard, so it uses the guard's code rather than holding its own.
    placeElement(board, 6, 5, Element::Object, 0x0B, boundTo(1));
    setStoredTile(board, 5, 6, Element::Water, 0x1F);
    writeWorldFile("two.zzt", *world);
    // Cut the 2x2 block at (5, 5), load the file again (the clipboard stays), paste on board 1 at (10, 3).
    keys("<alt-down><right><right><right><right><right>x<right><down>X" + saveAs("cut"));
    keys("L<down><ret>B<down><ret><alt-up><alt-up><alt-left><alt-right><down><down><down><ctrl-v>" + saveAs("pasted") +
         "<quit>");
    runExtendedEditorWithScript({"two.zzt"});

    // After the cut, board 0 has no elements and the water cell is empty: everything in the block
    // went.
    auto cut = loaded("cut.zzt");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->boards[0]->info.lastStatus, 0);
    EXPECT_EQ(gridOf(*cut->boards[0]).element(5, 6), Element::Empty);

    auto pasted = loaded("pasted.zzt");
    ASSERT_NE(pasted, nullptr);
    const Board& target = *pasted->boards[1];
    // Both objects arrive as elements 1 and 2; the guard comes first and sits at 1-based (11, 4),
    // grid (10, 3).
    ASSERT_EQ(target.info.lastStatus, 2);
    EXPECT_EQ(target.elements[1].x, 11);
    EXPECT_EQ(target.elements[1].y, 4);
    EXPECT_EQ(codeText(target.elements[1]), "@guard\r#end\r");
    EXPECT_EQ(codeText(target.elements[2]), "@guard\r#end\r") << "the bound object took a copy of the code";
    const TileGrid grid = gridOf(target);
    EXPECT_EQ(grid.element(10, 3), Element::Object);
    EXPECT_EQ(grid.colour(11, 3), 0x0B);
    EXPECT_EQ(grid.element(10, 4), Element::Water);
    EXPECT_EQ(pasted->boards[0]->info.lastStatus, 2) << "board 0 as loaded again";
}

TEST_F(BlocksAndListTest, APastePastTheLimitSaysHowManyWereNotPlacedUntilTheNextKey) {
    auto world = worldWithBoards(1);
    Board& board = *world->boards[0];
    // j 1 to 59 fill row 10 from column 1, 60 to 119 fill row 11, and 120 to 148 fill row 12 up to
    // column 28: 148 elements, two short of the limit.
    for (int j = 1; j <= 148; ++j)
        placeElement(board, j % 60, 10 + j / 60, Element::Object, 0x0B, objectWithCode("#end\r"));
    writeWorldFile("full.zzt", *world);
    // A row of five objects of row 10 copied, pasted on the empty row 20: two find room.
    keys("<alt-down><alt-down><right>X<right><right><right><right>C<alt-down><alt-down><ctrl-v><snap><right><snap>");
    keys(saveAs("full2") + "<quit>");
    EditorRun run = runExtendedEditorWithScript({"full.zzt"});
    ASSERT_EQ(run.snapshots.size(), 2u);
    // 148 plus the two that fit is 150, so three of the five copies are refused, and the message
    // gives that count and the total reached.
    EXPECT_EQ(trimmedText(run.snapshots[0], 61, 3, 19), "3 not placed: 150");
    EXPECT_EQ(run.snapshots[0].colourAt(61, 3), 0x1E);
    EXPECT_NE(run.snapshots[0].text(60, 0, 20).find("150/150"), std::string::npos);
    // The next key clears the message.
    EXPECT_EQ(trimmedText(run.snapshots[1], 61, 3, 19), " L  Load  H  Help");

    auto saved = loaded("full2.zzt");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->boards[0]->info.lastStatus, 150);
    const TileGrid grid = gridOf(*saved->boards[0]);
    // The copies for columns 5 and 6 fit; the one for 7 found no room.
    EXPECT_EQ(grid.element(6, 20), Element::Object);
    EXPECT_EQ(grid.element(7, 20), Element::Empty) << "left as it was";
}

TEST_F(BlocksAndListTest, EachBlockEditIsOneUndoStep) {
    auto world = worldWithBoards(1);
    Board& board = *world->boards[0];
    placeElement(board, 3, 3, Element::Lion, 0x0C, newObjectElement(0, 0, 1, Element::Empty, 0));
    for (int x = 0; x < 10; ++x) setStoredTile(board, x, 4, Element::Normal, 0x0E);
    setStoredTile(board, 2, 1, Element::Normal, 0x0E);
    writeWorldFile("steps.zzt", *world);
    // Flips both ways, fill, erase, cut and paste, each on a block from (0, 3) to (3, 5) but the cut;
    // then each undone one at a time.
    const auto onBlock = [](const std::string& key) {
        return "X<right><right><right><down><down>" + key + "<up><up><left><left><left>";
    };
    // Three downs put the cursor at (0, 3). A save follows every edit, giving s0 before any edit
    // and up to s6 after the paste.
    keys("<down><down><down>" + saveAs("s0") + onBlock("H") + saveAs("s1") + onBlock("V") + saveAs("s2"));
    keys(onBlock("F") + saveAs("s3") + onBlock("<del>") + saveAs("s4"));
    // The cut's block reaches from (0, 0) to (3, 2), and the paste lands back at (0, 0), where the
    // cursor returns.
    keys("<up><up><up>" + onBlock("x") + saveAs("s5") + "<ctrl-v>" + saveAs("s6"));
    // The first Ctrl+Z undoes the paste, so u5 must equal s5; the sixth undoes the left-right
    // flip, so u0 must equal s0.
    for (int i = 5; i >= 0; --i) keys("<ctrl-z>" + saveAs("u" + std::to_string(i)));
    keys("<quit>");
    runExtendedEditorWithScript({"steps.zzt"});
    for (int i = 0; i <= 5; ++i) {
        SCOPED_TRACE(i);
        // Every edit changed the saved bytes, so none of the undo checks compares a step that did
        // nothing.
        EXPECT_NE(readFileBytes("s" + std::to_string(i) + ".zzt"), readFileBytes("s" + std::to_string(i + 1) + ".zzt"));
        EXPECT_EQ(readFileBytes("u" + std::to_string(i) + ".zzt"), readFileBytes("s" + std::to_string(i) + ".zzt"));
    }
}

TEST_F(BlocksAndListTest, TheNewKeysTypeDuringTextEntryAndMeanNothingNewAfterZero) {
    // A wall copied first, so a paste would show.
    keys("<right> XC<right><right><f4>XxTt<ctrl-v><esc><down><x:88><x:120><x:84><x:116><x:22><snap>");
    keys(saveAs("typed") + "<quit>");
    EditorRun run = runExtendedEditorWithScript({});
    ASSERT_EQ(run.snapshots.size(), 1u);
    EXPECT_EQ(trimmedText(run.snapshots[0], 61, 3, 19), " L  Load  H  Help") << "no block, no list";
    auto world = loaded("typed.zzt");
    ASSERT_NE(world, nullptr);
    const TileGrid grid = gridOf(*world->boards[0]);
    const std::string typed = "XxTt";
    // Text entry stores each typed character as the cell's colour, from (3, 0) to (6, 0).
    for (int i = 0; i < 4; ++i) EXPECT_EQ(grid.colour(3 + i, 0), typed[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(grid.element(7, 0), Element::Empty) << "Ctrl+V typed nothing and pasted nothing";
    // After <down> the cursor sits at (7, 1), where a paste from any of the <x:…> keys would have
    // put the wall.
    EXPECT_EQ(grid.element(7, 1), Element::Empty);
}

// ---- The status element list ----

// Board 0 of a world whose board 1 holds: 1 an object with code named "guard", 2 an object bound to it,
// 3 a lion, 4 an element standing off the board.
void writeListedWorld(const std::string& file) {
    auto world = worldWithBoards(2);
    Board& board = *world->boards[1];
    placeElement(board, 5, 5, Element::Object, 0x0A, objectWithCode("@guard\r#end\r"));
    placeElement(board, 6, 5, Element::Object, 0x0B, boundTo(1));
    placeElement(board, 7, 5, Element::Lion, 0x0C, newObjectElement(0, 0, 0, Element::Empty, 0));
    // Appended straight to the table with no tile and at (0, 0), so it stands off the board.
    board.elements[++board.info.lastStatus] = newObjectElement(0, 0, 0, Element::Empty, 0);
    // The editor opens on board 1, where the listed elements are.
    world->header.currentBoard = 1;
    writeWorldFile(file, *world);
}

TEST_F(BlocksAndListTest, TheListShowsEveryElementInTableOrderWithItsKeys) {
    writeListedWorld("listed.zzt");
    // <end> picks the off-board element and Enter is tried on it; then <home> and Enter go to the
    // player.
    keys("T<end><snap><ret><snap><home><ret><snap><quit>");
    EditorRun run = runExtendedEditorWithScript({"listed.zzt"});
    ASSERT_EQ(run.snapshots.size(), 3u);
    // The bound object shows @guard because its name comes from the code it is bound to; positions
    // are 1-based.
    expectScreen(run.snapshots[0],
                 {
                     "☻                          Board 1                              (1, 1) 4/150",
                     "                                                             Morvane - UNTITLED",
                     "                                                             Size 349",
                     "    ╔═╤═════════════════════════════════════════════╤═╗      Enter Go to",
                     "    ║ │               Status Elements               │ ║      E     Settings",
                     "    ║ ╞═════════════════════════════════════════════╡ ║      -     Earlier",
                     "    ║ │    0 Player        (1, 1)                   │ ║      +     Later",
                     "    ║ │    1 Object        (6, 6) @guard            │ ║      Del   Remove",
                     "    ║ │    2 Object        (7, 6) @guard            │ ║      Esc   Close",
                     "    ║ │    3 Lion          (8, 6)                   │ ║",
                     "    ║ │    4 Off board     (0, 0)                   │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │»                                           «│ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ╚═╧═════════════════════════════════════════════╧═╝",
                     "",
                     "",
                     "",
                 },
                 {
                     "BwwwwwwwwwwwwwwwwwwwwwwwwwwtttttttwwwwwwwwwwwwwwwwwwwwwwwwwwBBBB............BBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBBBBBBBBBBBhhhhhhhhB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBBBBBBBBBBBBBBBBBBBB",
                     "wwwwWWWWWWWWWWwwWWwWwwwwwwwwwwwwwwwwwwwwwwwwdwddwwdddddwwwwwBYYYYYBBBBBBBBBBBBBB",
                     "wwwwWwWwwwwwwwwwwwwwwwGGGGGGGGGGGGGGGwwwwwwwwwwwwwwwdwdwwwwwBYBBBBBBBBBBBBBBBBBB",
                     "wwwwWwWWWWWWWWWWWWwwWWwWwwwwwwwwwwwwwwwwwwwwwwwwdwdddwwwwwwwBYBBBBBBBBBBBBBBBBBB",
                     "wwwwWwWwGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGwwwdwwwwwBYBBBBBBBBBBBBBBBBBB",
                     "wwwwWwWWGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGwwwwwwwwwBYYYBBBBBBBBBBBBBBBB",
                     "wwwwwwWwGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGwwwwwwwwwBYYYBBBBBBBBBBBBBBBB",
                     "wwwwWwwwGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGwwwwwwwwwBBBBBBBBBBBBBBBBBBBB",
                     "wwwwwwWwtttttttttttttttttttttttttttttttttttttttttttwwwwwwwwwBBBBBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBBBBBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBBBBBBBBBBBBBBBBBBBB",
                     "wwwwwwwgwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwgWwwwwwwwBBBBBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwwwwwwwBBBBBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWwwwwwBBBBBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwwwwwwwBBBBBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWwwwwwBBBBBBBBBBBBBBBBBBBB",
                     "wwwwdwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWwwwwwBBBBBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWwwwwwBBBBBBBBBBBBBBBBBBBB",
                     "wwwwdwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWwwwwwBBBBBBBBBBBBBBBBBBBB",
                     "wwwwdddddwwddwdwwwwwwwwwwwwwwwwwwwwwwwwWwWWwwWWWWWWWWWWwwwwwBBBBBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBBBBBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBBBBBBBBBBBBBBBBBBBB",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwBBBBBBBBBBBBBBBBBBBB",
                 },
                 kEditorColours);
    EXPECT_TRUE(sameScreen(run.snapshots[1], run.snapshots[0])) << "Enter on the element off the board does nothing";
    EXPECT_NE(run.snapshots[2].text(60, 0, 20).find("(1, 1)"), std::string::npos) << "Enter went to the player";
}

TEST_F(BlocksAndListTest, MovesAndRemovalsKeepBindingsAndAreEachOneUndoStep) {
    writeListedWorld("listed.zzt");
    // The guard one place later (its bound object comes first and still runs its code), the lion removed.
    keys(saveAs("s0") + "T<down>+<snap><down><del><snap><esc>" + saveAs("s2"));
    // Undo splits the two edits: u1 has the move without the removal, u0 the loaded state; two
    // redos give s2 again.
    keys("<ctrl-z>" + saveAs("u1") + "<ctrl-z>" + saveAs("u0") + "<ctrl-y><ctrl-y>" + saveAs("r2"));
    // Enter puts the cursor on the guard, now element 2.
    keys("T<down><down><ret><snap><quit>");
    EditorRun run = runExtendedEditorWithScript({"listed.zzt"});
    ASSERT_EQ(run.snapshots.size(), 3u);
    EXPECT_EQ(trimmedText(run.snapshots[0], 9, 6, 42), "  0 Player        (1, 1)");
    EXPECT_EQ(trimmedText(run.snapshots[0], 9, 7, 42), "  1 Object        (7, 6) @guard") << "bound: the same code";
    EXPECT_EQ(trimmedText(run.snapshots[0], 9, 8, 42), "  2 Object        (6, 6) @guard");
    EXPECT_EQ(run.snapshots[0].colourAt(9, 8), 0x70) << "the guard stays chosen";
    EXPECT_EQ(trimmedText(run.snapshots[1], 9, 9, 42), "  3 Off board     (0, 0)");
    EXPECT_NE(run.snapshots[2].text(60, 0, 20).find("(6, 6)"), std::string::npos);

    auto edited = loaded("s2.zzt");
    ASSERT_NE(edited, nullptr);
    const Board& board = *edited->boards[1];
    ASSERT_EQ(board.info.lastStatus, 3);
    // The bound object, now element 1, holds codeLength -2 while the guard is index 2, so its
    // binding followed the guard.
    EXPECT_EQ(board.elements[1].codeLength, -2);
    EXPECT_EQ(codeText(board.elements[2]), "@guard\r#end\r");
    EXPECT_EQ(gridOf(board).element(7, 5), Element::Empty) << "the lion's cell was erased";
    EXPECT_NE(readFileBytes("u1.zzt"), readFileBytes("s2.zzt"));
    EXPECT_NE(readFileBytes("u1.zzt"), readFileBytes("s0.zzt"));
    EXPECT_EQ(readFileBytes("u0.zzt"), readFileBytes("s0.zzt"));
    EXPECT_EQ(readFileBytes("r2.zzt"), readFileBytes("s2.zzt"));
}

// ---- Many keys at random ----

// "B" and the keys that choose board `board` in the board list.
std::string switchTo(int board) { return "B<pgup><pgup>" + times(board, "<down>") + "<ret>"; }

// Thousands of keys of blocks, paste, flips and the list on three boards, all undone: the world saves
// as it did right after loading; all redone: as it did before the undoing.
TEST_F(BlocksAndListTest, RandomBlocksPastesAndListEditsFullyUndoneSaveTheLoadedBytesAndRedoneTheEditedOnes) {
    auto world = worldWithBoards(3);
    for (int b = 0; b < 3; ++b) {
        Board& board = *world->boards[static_cast<std::size_t>(b)];
        for (int i = 0; i < 10; ++i)
            setStoredTile(board, 4 + i * 5, 3 + i * 2, i % 2 ? Element::Water : Element::Normal, 0x1A + b);
        for (int i = 1; i <= 6; ++i) {
            // Objects 3 and 6 are bound to the one before them; the rest carry their own code.
            StatusElement element =
                i % 3 == 0 ? boundTo(i - 1) : objectWithCode("@obj" + std::to_string(i) + "\r#end\r");
            // Nonzero steps give flips something to turn: stepX is 1 for odd i, and stepY is -1
            // where i % 3 is 1.
            element.stepX = static_cast<int16_t>(i % 2);
            element.stepY = static_cast<int16_t>(-(i % 3 == 1));
            // Leader and follower links chain objects 1 to 6 in order, with -1 at both ends.
            setLeader(element, i > 1 ? i - 1 : -1);
            setFollower(element, i < 6 ? i + 1 : -1);
            // Object i on board b sits at (8i, 6 + 2b + i); for example, board 2's object 6 is at
            // (48, 16).
            placeElement(board, 8 * i, 6 + 2 * b + i, Element::Object, 0x0E, element);
        }
    }
    writeWorldFile("random.zzt", *world);

    // A fixed seed makes the key script, and any failure, the same on every run.
    std::mt19937 random(16031213);
    const auto pick = [&random](std::initializer_list<const char*> choices) {
        // Picks one choice by random() modulo the count.
        return std::string(*(choices.begin() + random() % choices.size()));
    };
    const auto arrows = [&](int most) {
        std::string keys;
        // Between zero and most arrow keys.
        for (int n = static_cast<int>(random() % (most + 1)); n > 0; --n)
            keys += pick({"<up>", "<down>", "<left>", "<right>"});
        return keys;
    };
    std::string edits;
    int steps = 0;
    int presses = 0;
    // steps counts the groups that can edit and so make undo steps; presses counts every group.
    // The script ends at 900 steps.
    while (steps < 900) {
        // Weights out of twelve: movement 2, plain edits 1, block keys 3, pastes 2, list edits 2,
        // board switches 1, and the default case's keys 1.
        switch (random() % 12) {
        case 0:
        case 1: edits += arrows(6) + pick({"<alt-right>", "<alt-left>", "<alt-down>", "<alt-up>", ""}); break;
        case 2: edits += pick({" ", "<del>", "<ins>", "p"}), ++steps; break;
        case 3:
        case 4:
        case 5: {
            const std::string key = pick({"C", "c", "x", "X", "<del>", "F", "f", "H", "h", "V", "v", "<esc>", "z"});
            // z does nothing inside a block, so an <esc> follows to end it.
            edits += "X" + arrows(8) + key + (key == "z" ? "<esc>" : "");
            ++steps;
            break;
        }
        case 6:
        case 7: edits += "<ctrl-v>", ++steps; break;
        case 8:
        case 9: {
            // Each list visit moves the choice, perhaps reorders or removes an element, and closes
            // with <esc>.
            edits += "T" + arrows(5) + pick({"+", "-", "<del>", "<home><del>", "<end>-", "<pgdn>+", ""}) + "<esc>";
            ++steps;
            break;
        }
        case 10: edits += switchTo(static_cast<int>(random() % 3)); break;
        default: edits += pick({"<f4>ab<esc>", "<ret>12<esc>", "c"}), ++steps; break;
        }
        ++presses;
    }
    // Ending on board 0, as the undo and redo passes do, keeps the saved current board the same
    // across the saves being compared.
    edits += switchTo(0);
    // Moves and board switches count here but not in steps, so this asks for more than 1000 groups
    // in all.
    ASSERT_GT(presses, 1000);

    std::string undoAll;
    std::string redoAll;
    // History is undone board by board. The 1000 presses on each board exceed the 900 edit steps
    // of the whole script, so every board's history is used up, and the surplus Ctrl+Z presses
    // must change nothing.
    for (int board : {2, 1, 0}) {
        undoAll += switchTo(board) + times(1000, "<ctrl-z>");
        redoAll += switchTo(board) + times(1000, "<ctrl-y>");
    }
    keys(saveAs("loaded") + edits + saveAs("edited") + undoAll + saveAs("undone") + redoAll + saveAs("redone") +
         "<quit>");
    runExtendedEditorWithScript({"random.zzt"});

    EXPECT_NE(readFileBytes("edited.zzt"), readFileBytes("loaded.zzt"));
    // Undoing everything must restore the loaded bytes exactly, and redoing everything must
    // restore the edited bytes.
    EXPECT_EQ(readFileBytes("undone.zzt"), readFileBytes("loaded.zzt"));
    EXPECT_EQ(readFileBytes("redone.zzt"), readFileBytes("edited.zzt"));
    auto edited = loaded("edited.zzt");
    ASSERT_NE(edited, nullptr);
    // No edit, paste or move took any board past 150 elements.
    for (const auto& board : edited->boards) EXPECT_LE(board->info.lastStatus, 150);
}

}  // namespace
