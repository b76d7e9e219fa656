// Colours in extended mode: K opens the colour chooser for the drawing colour, and the element
// settings' Colour row opens it for the element's tile; the saved tiles show the colours chosen.
#include "app/extended/colour_command.h"

#include <gtest/gtest.h>

#include "support/editor_driver.h"
#include "support/fixtures.h"
#include "support/key_script.h"
#include "support/test_support.h"
#include "world/elements.h"
#include "world/tiles.h"
#include "world/world_file.h"

namespace {

// Loads a saved world and expands board 0's stored tiles into a grid, so tests can check each
// cell's element and colour. When the file fails to load, the failure is recorded and an empty
// grid is returned, so the checks that follow fail rather than crash.
TileGrid savedGrid(const std::string& file) {
    TileGrid grid;
    auto world = loadWorld(file);
    EXPECT_NE(world, nullptr) << file;
    if (world) expandTiles(world->boards[0]->tiles.data(), world->boards[0]->tiles.size(), &grid);
    return grid;
}

// Each test starts from a cleared in-memory display, so snapshots and pending keys from another
// test never carry over.
class ColourCommand : public ::testing::Test {
protected:
    void SetUp() override { memdisplay::reset(); }
    ScratchDir dir;
};

// A colour byte packs blink into bit 7, background into bits 4 to 6 and foreground into bits 0 to
// 3. So 0x80 + 1 * 16 + 14 = 0x9E, which is why the three fields below read 14, 1 and 1.
TEST_F(ColourCommand, ChoosingTheDrawingColourSetsForegroundBackgroundAndBlinkAtOnce) {
    Editor editor = makeTestEditor();
    keys("<left><down>v<ret>");
    chooseDrawingColour(editor);
    EXPECT_EQ(currentColour(editor.state), 0x9E);
    EXPECT_EQ(editor.state.foreground, 14);
    EXPECT_EQ(editor.state.background, 1);
    EXPECT_EQ(editor.state.blink, 1);
    keys("<up><right>v<esc>");
    chooseDrawingColour(editor);
    EXPECT_EQ(currentColour(editor.state), 0x9E) << "Esc keeps it";
    // The chooser covered this spot, so after Esc the board's blank cells must show here again.
    EXPECT_EQ(memdisplay::text(5, 6, 2), "  ") << "the board is drawn again over the chooser";
}

// The raw key <x:75> is a zero prefix followed by 75, which is also the character code of K. It
// must move the cursor left instead of opening the chooser, so the plot lands on (3, 0). In text
// entry K is typed as a letter, stored in the colour byte of (4, 0), and (5, 0) stays empty.
TEST_F(ColourCommand, KPlotsInTheChosenColourAndActsOnlyAsAPlainCode) {
    keys(
        "K<left><down>v<ret><right> "  // plotted at (1, 0) in yellow on blue, blinking
        "k<down><ret><right> "         // (2, 0): yellow on green
        "<right><right><x:75> "        // 0 then 75 is Left: (3, 0)
        "<right><f4>K<f4>"             // text entry types it at (4, 0)
        "S<ret><esc><quit>");
    runExtendedEditorWithScript({});
    const TileGrid grid = savedGrid("untitled.zzt");
    EXPECT_EQ(grid.element(1, 0), Element::Solid);
    EXPECT_EQ(grid.colour(1, 0), 0x9E);
    // Down in the chooser moves the background from 1 to 2, and the foreground and blink bit are
    // kept, so 0x9E becomes 0xAE.
    EXPECT_EQ(grid.colour(2, 0), 0xAE);
    EXPECT_EQ(grid.element(3, 0), Element::Solid);
    EXPECT_EQ(grid.element(5, 0), Element::Empty);
    EXPECT_EQ(grid.colour(4, 0), 'K');
}

// The chooser marks its current choice with 0xAF at column 6 + 3 * foreground, which is column 51
// for foreground 15. Down then Right turns 0x0F into 0x10: the background goes from 0 to 1 and the
// foreground wraps from 15 to 0. The file w2.zzt is saved after a single Ctrl-Z, so the old colour
// must come back in one step.
TEST_F(ColourCommand, TheColourRowSetsTheElementsTileAsOneUndoStep) {
    auto world = worldWithBoards(1);
    Board& board = *world->boards[0];
    StatusElement object = newObjectElement(2, 1, 1, Element::Empty, 0);
    board.elements[++board.info.lastStatus] = object;
    setStoredTile(board, 1, 0, Element::Object, 0x0F);
    writeWorldFile("w.zzt", *world);
    keys(
        "<right>E<down><snap><ret><snap><down><right><ret><snap><esc>"
        "S<ret>y<esc>"
        "<ctrl-z>S2<ret><esc><quit>");
    EditorRun run = runExtendedEditorWithScript({"w.zzt"});
    ASSERT_EQ(run.snapshots.size(), 3u);
    EXPECT_EQ(run.snapshots[0].text(9, 7, 6), "Colour");
    EXPECT_EQ(run.snapshots[0].text(32, 7, 12), "Fg 15 Bg 0  ");
    EXPECT_EQ(run.snapshots[0].charAt(30, 7), 0xFE);
    EXPECT_EQ(run.snapshots[0].colourAt(30, 7), 0x0F);
    EXPECT_EQ(run.snapshots[1].charAt(6 + 15 * 3, 7), 0xAF) << "the chooser opens on the tile's colour";
    EXPECT_EQ(run.snapshots[2].text(32, 7, 12), "Fg 0 Bg 1   ");
    EXPECT_EQ(run.snapshots[2].colourAt(30, 7), 0x10) << "the sample in its colour on the chosen row";

    EXPECT_EQ(savedGrid("w.zzt").colour(1, 0), 0x10);
    EXPECT_EQ(savedGrid("w.zzt").element(1, 0), Element::Object);
    EXPECT_EQ(savedGrid("w2.zzt").colour(1, 0), 0x0F) << "undone in one step";
}

}  // namespace
