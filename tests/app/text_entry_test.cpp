// Text entry (F4 in extended mode), driven through the editor loop and checked on the screen and in
// the world file written afterwards.
#include <gtest/gtest.h>

#include <string>

#include "app/extended/extended_mode.h"
#include "app/extended/text_entry.h"
#include "screen/dialogs.h"
#include "support/editor_driver.h"
#include "support/key_script.h"
#include "support/test_support.h"
#include "world/elements.h"
#include "world/tiles.h"
#include "world/world_file.h"

namespace {

class TextEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        memdisplay::reset();
        resetCharacterPicker();
    }

    // Runs the script in extended mode, then saves (text entry ended first) and reads the board back.
    void run(const std::string& script) {
        keys(script);
        keys("<esc>S<ret><esc><quit>");
        result = runExtendedEditorWithScript({});
        world = loadWorld("untitled.zzt");
        ASSERT_NE(world, nullptr);
        const Board& board = *world->boards[0];
        expandTiles(board.tiles.data(), board.tiles.size(), &grid);
    }
    const Board& board() const { return *world->boards[0]; }

    ScratchDir dir;
    EditorRun result;
    std::unique_ptr<World> world;
    TileGrid grid;
};

TEST_F(TextEntryTest, EachForegroundGivesTheTextElementOfItsHue) {
    // Foreground 15 -> 0 .. 15 in turn, one letter each along row 1 from column 0.
    std::string script = "<down>";
    for (int i = 0; i < 16; ++i) script += "c<f4>A<f4>";
    run(script);
    using enum Element;
    const Element expected[16] = {TextWhite, TextBlue,   TextGreen, TextCyan, TextRed, TextPurple, TextBrown, TextWhite,
                                  TextWhite, TextBlue,   TextGreen, TextCyan, TextRed, TextPurple, TextBrown, TextWhite};
    for (int x = 0; x < 16; ++x) {
        SCOPED_TRACE("foreground " + std::to_string(x));
        EXPECT_EQ(grid.element(x, 1), expected[x]);
        EXPECT_EQ(grid.colour(x, 1), 'A');
    }
}

TEST_F(TextEntryTest, CharactersAreWrittenRightwardAndStopAtTheLastColumn) {
    // Every byte from 32 to 255 types, 161-255 and Backspace's neighbours included; on the last
    // column the cursor stays, so the next character overwrites it.
    run("<down><down><down><f4>H<127><161><255><space><alt-right><alt-right><alt-right><alt-right><alt-right>"
        "<right><right><right>xyz");
    EXPECT_EQ(grid.colour(0, 3), 'H');
    EXPECT_EQ(grid.colour(1, 3), 127);
    EXPECT_EQ(grid.colour(2, 3), 161);
    EXPECT_EQ(grid.colour(3, 3), 255);
    EXPECT_EQ(grid.element(4, 3), Element::TextWhite);
    EXPECT_EQ(grid.colour(4, 3), ' ');
    EXPECT_EQ(grid.element(57, 3), Element::Empty);  // arrows wrote nothing on the way
    EXPECT_EQ(grid.colour(58, 3), 'x');
    EXPECT_EQ(grid.colour(59, 3), 'z');
}

TEST_F(TextEntryTest, GlyphsBelow32TypeUnlessTheirCodeIsAKey) {
    // "§" (21), "¶" (20), "▼" (31) and "☻" (2) are characters; Ctrl+Y (25) and Ctrl+V (22) are no text.
    run("<down><f4><21><20><31><2><25><22>z");
    const int typed[] = {21, 20, 31, 2, 'z'};
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(grid.element(x, 1), Element::TextWhite) << x;
        EXPECT_EQ(grid.colour(x, 1), typed[x]) << x;
    }
}

TEST_F(TextEntryTest, EnterReturnsToTheColumnWhereTextEntryStartedOrAnArrowLeftIt) {
    run("<right><right><right><right><right><down><down><down><f4>ab<ret>cd<right><right>e<ret>f"
        "<alt-down><alt-down><alt-down><alt-down><alt-down>g<ret>h");
    EXPECT_EQ(grid.colour(5, 3), 'a');
    EXPECT_EQ(grid.colour(6, 3), 'b');
    EXPECT_EQ(grid.colour(5, 4), 'c');
    EXPECT_EQ(grid.colour(6, 4), 'd');
    EXPECT_EQ(grid.element(7, 4), Element::Empty);
    EXPECT_EQ(grid.colour(9, 4), 'e');  // the arrows left the cursor on column 9
    EXPECT_EQ(grid.colour(9, 5), 'f');
    // Jumps (arrow moves too) down to row 24 from column 10, where Enter stays on the last row.
    EXPECT_EQ(grid.colour(10, 24), 'h');
    EXPECT_EQ(grid.element(11, 24), Element::Empty);
}

TEST_F(TextEntryTest, TypingAndBackspaceRemoveStatusElementsAndSpareThePlayer) {
    // Bombs at columns 4 and 6; text from the player's cell: its letter is skipped, the letter on
    // column 4 takes the first bomb's place and Backspace from column 7 erases the second.
    run("<right><right><right><right><f1>b<right><right><f1>b<left><left><left><left><left><left>"
        "<f4>abcde<right><right><bs><bs>X<down><alt-left>Q<left><bs>");
    EXPECT_EQ(grid.element(0, 0), Element::Player);
    EXPECT_EQ(grid.colour(1, 0), 'b');
    EXPECT_EQ(grid.colour(3, 0), 'd');
    EXPECT_EQ(grid.element(4, 0), Element::TextWhite);
    EXPECT_EQ(grid.colour(4, 0), 'e');
    EXPECT_EQ(grid.colour(5, 0), 'X');
    EXPECT_EQ(grid.element(6, 0), Element::Empty);
    EXPECT_EQ(grid.colour(6, 0), 0x0F);  // erased as Delete does: empty in the current colour
    EXPECT_EQ(board().info.lastStatus, 0);
    EXPECT_EQ(grid.colour(0, 1), 'Q');  // Backspace on column 0 does nothing
}

TEST_F(TextEntryTest, PanelMarkPickerAndTheKeysTextEntryLeavesAlone) {
    // Ctrl+A types the picked character; F1 still opens its menu and Tab still plots, while the
    // arrows of text entry never do; after Esc letters are commands again.
    run("<right><snap><f4><snap><ctrl-a><right><right><ret><f1>a<snap><esc><snap>c"
        "<down><f4><tab><right><right><esc>");
    ASSERT_EQ(result.snapshots.size(), 4u);
    const int lit[4] = {0x1F, 0x1E, 0x1E, 0x1F};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(result.snapshots[i].text(69, 12, 10), "Enter Text") << i;
        for (int x = 69; x <= 78; ++x) EXPECT_EQ(result.snapshots[i].colourAt(x, 12), lit[i]) << i;
    }
    EXPECT_EQ(grid.element(1, 0), Element::TextWhite);
    EXPECT_EQ(grid.colour(1, 0), 2);
    EXPECT_EQ(grid.element(2, 0), Element::Ammo);   // ammo, and no 'c' typed after it
    EXPECT_EQ(grid.element(2, 1), Element::Solid);  // Tab plotted the solid wall
    EXPECT_EQ(grid.colour(2, 1), 0x00);          // in the colour 'c' chose: black
    EXPECT_EQ(grid.element(3, 1), Element::Empty);
    EXPECT_EQ(grid.element(4, 1), Element::Empty);
}

// The undo history joins one typed run into one step: each typed character continues it, and an
// arrow, the end of text entry or any key text entry leaves to the board editor closes it.
TEST(TextEntryRun, TypedCharactersMakeOneRunUntilAnArrowOrAnotherKey) {
    Editor editor = makeTestEditor();
    editor.extended = std::make_unique<ExtendedState>();
    editor.state.cursorX = 3;
    editor.state.cursorY = 2;
    toggleTextEntry(editor);
    ASSERT_TRUE(editor.extended->textEntry);
    EXPECT_FALSE(editor.extended->typingRun);
    struct Step {
        int code;
        bool afterZero;
        bool owned;
        bool run;
    };
    const Step steps[] = {
        {'a', false, true, true},
        {key::Backspace, false, true, true},
        {key::Enter, false, true, true},
        {key::Right, true, true, false},
        {'b', false, true, true},
        {key::CtrlZ, false, false, false},
        {'c', false, true, true},
        {key::Delete, true, false, false},
        // Ctrl+Y: redo, which text entry leaves to the board editor
        {key::CtrlY, false, false, false},
        {'d', false, true, true},
        {key::F4, true, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("code " + std::to_string(step.code));
        EXPECT_EQ(runHeldKey(editor, step.code, step.afterZero) != nullptr, step.owned);
        EXPECT_EQ(editor.extended->typingRun, step.run);
    }
    EXPECT_FALSE(editor.extended->textEntry);
    EXPECT_EQ(runHeldKey(editor, 'e', false), nullptr);
    EXPECT_EQ(editor.grid.element(3, 2), Element::Empty);  // Backspace took the 'a' back
    EXPECT_EQ(editor.grid.colour(4, 3), 'b');
}

}  // namespace
