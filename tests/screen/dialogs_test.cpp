/*
 * Checks the editor's dialogs on an in-memory display: the shared window frame, the Load World
 * file list, the Switch Boards list with its added-board entry, the Enter Title box and the Select
 * A Character picker. Keystrokes are queued with keys() before each call, and each dialog reads
 * them until it ends, so a leftover pending key means a dialog stopped early. Both lists keep the
 * selected entry on the frame's marked screen row 13 and scroll the others around it. The picker
 * remembers its last position between calls, so the fixture resets it alongside the display before
 * every test.
 */
#include "screen/dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "screen/display/memory_display.h"
#include "support/fixtures.h"
#include "support/key_script.h"
#include "support/screen_check.h"
#include "support/test_support.h"

namespace {

const DisplayMethod& screen = memdisplay::method;

// The size_t cast keeps the count's conversion explicit; a negative count would turn into a huge
// size.
std::string repeat(int count, char c) { return std::string(static_cast<std::size_t>(count), c); }

// A row of the frame's characters from column 4 to 54.
std::string frameRow(char outerLeft, char gap, char innerLeft, std::string middle, char innerRight, char outerRight) {
    // Three edge characters, the middle, three more: with a 45-character middle this spans 51
    // columns, 4 to 54.
    return std::string{outerLeft, gap, innerLeft} + middle + std::string{innerRight, gap, outerRight};
}

// templateRow is the screen row minus 3, the frame covering screen rows 3 to 21. Rows 0, 2 and 18
// are the horizontal borders, row 10 is the marked row, every other row is plain sides around
// blanks.
std::string expectedFrameCharacters(int templateRow) {
    const std::string doubleLine = repeat(45, '\xCD');
    if (templateRow == 0) return frameRow('\xC9', '\xCD', '\xD1', doubleLine, '\xD1', '\xBB');
    if (templateRow == 2) return frameRow('\xBA', ' ', '\xC6', doubleLine, '\xB5', '\xBA');
    if (templateRow == 18) return frameRow('\xC8', '\xCD', '\xCF', doubleLine, '\xCF', '\xBC');
    if (templateRow == 10) return frameRow('\xBA', ' ', '\xB3', "\xAF" + repeat(43, ' ') + "\xAE", '\xB3', '\xBA');
    return frameRow('\xBA', ' ', '\xB3', repeat(45, ' '), '\xB3', '\xBA');
}

// True only when all 80 cells of the row are blanks.
bool rowIsBlank(int y) { return memdisplay::rowBytes(y) == repeat(80, ' '); }

// A list row from column 9 up to the marked row's "«", trailing blanks cut.
std::string listEntry(int y) {
    std::string text = memdisplay::rowBytes(y, 9, 50);
    // On an all-blank row find_last_not_of gives npos, npos + 1 wraps to 0, and the whole string
    // is erased, giving "".
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Resetting the picker here keeps one test's last choice from leaking into another.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        memdisplay::reset();
        resetCharacterPicker();
    }
};

// ----- window frame -----------------------------------------------------------------------------

TEST_F(DialogTest, WholeFrameMatchesTemplateCharactersAndColours) {
    // Arguments 0, 0 draw all 19 template rows.
    drawWindowFrame(0, 0, screen);
    expectScreen(memdisplay::snapshot(),
                 {
                     "",
                     "",
                     "",
                     "    ╔═╤═════════════════════════════════════════════╤═╗",
                     "    ║ │                                             │ ║",
                     "    ║ ╞═════════════════════════════════════════════╡ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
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
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkWWWWWWWWWWwwWWwWwwwwwwwwwwwwwwwwwwwwwwwwdwddwwdddddkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkWwWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdwdkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkWwWWWWWWWWWWWWwwWWwWwwwwwwwwwwwwwwwwwwwwwwwwdwdddwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkWwWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkWwWWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwgwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwgWwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkdwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkdwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkdddddwwddwdwwwwwwwwwwwwwwwwwwwwwwwwWwWWwwWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                 },
                 kEditorColours);
}

// The last template row drawn is 18 minus rowsCut: (3, 9) draws template rows 3-9, screen rows
// 6-12; (10, 8) draws only row 10, screen row 13; (0, 0) draws the whole frame on rows 3-21.
TEST_F(DialogTest, PartialFrameDrawsOnlyTheNamedRows) {
    struct Case {
        int firstRow, rowsCut, firstScreenRow, lastScreenRow;
    };
    for (const Case& c : {Case{3, 9, 6, 12}, Case{10, 8, 13, 13}, Case{11, 1, 14, 20}, Case{0, 0, 3, 21}}) {
        memdisplay::reset();
        drawWindowFrame(c.firstRow, c.rowsCut, screen);
        for (int y = 0; y < 25; ++y) {
            const bool drawn = y >= c.firstScreenRow && y <= c.lastScreenRow;
            EXPECT_EQ(!rowIsBlank(y), drawn) << "frame (" << c.firstRow << ", " << c.rowsCut << ") row " << y;
            if (drawn) {
                // Every drawn row must hold exactly its template row's characters.
                EXPECT_EQ(memdisplay::rowBytes(y, 4, 54), expectedFrameCharacters(y - 3));
            }
        }
    }
}

// ----- Load World ------------------------------------------------------------------------------

void touch(const std::string& name) { writeFileBytes(name, {}); }

// Kept names end in a dot and the three letters in any case; "zzt" without a dot, "notes.zz" and
// "x.zzta" are dropped, while ".zzt" is kept. Byte order puts '.' before upper case before lower
// case, hence ".zzt", "B.ZZT", "a.zzt", "c.Zzt", "maps.zzt".
TEST_F(DialogTest, LoadWorldListsWorldFilesInByteOrder) {
    ScratchDir dir;
    for (const char* name : {"c.Zzt", "readme.txt", "B.ZZT", "zzt", ".zzt", "a.zzt", "notes.zz", "x.zzta"}) touch(name);
    std::filesystem::create_directory("maps.zzt");  // directories are not told apart

    keys("<esc>");
    // Esc gives -1 but still leaves the name list filled, which the next line reads.
    EXPECT_EQ(loadWorldDialog("zzt", screen), -1);

    EXPECT_EQ(loadWorldNames, (std::vector<std::string>{".zzt", "B.ZZT", "a.zzt", "c.Zzt", "maps.zzt"}));
    // The cursor is left at the start of the selected entry's text.
    EXPECT_EQ(memdisplay::cursorX(), 9);
    EXPECT_EQ(memdisplay::cursorY(), 13);
    // The selected first name stands on the marked row; the list area above it is blank.
    expectScreen(memdisplay::snapshot(),
                 {
                     "",
                     "",
                     "",
                     "    ╔═╤═════════════════════════════════════════════╤═╗",
                     "    ║ │                  Load World                 │ ║",
                     "    ║ ╞═════════════════════════════════════════════╡ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │» .zzt                                      «│ ║",
                     "    ║ │  B.ZZT                                      │ ║",
                     "    ║ │  a.zzt                                      │ ║",
                     "    ║ │  c.Zzt                                      │ ║",
                     "    ║ │  maps.zzt                                   │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ╚═╧═════════════════════════════════════════════╧═╝",
                     "",
                     "",
                     "",
                 },
                 {
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkWWWWWWWWWWwwWWwWwwwwwwwwwwwwwwwwwwwwwwwwdwddwwdddddkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkWwWwwwwwwwwwwwwwwwwwwGGGGGGGGGGwwwwwwwwwwwwwwwwwdwdkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkWwWWWWWWWWWWWWwwWWwWwwwwwwwwwwwwwwwwwwwwwwwwdwdddwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkWwWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkWwWWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwgwGGGGwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwgWwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwwwGGGGGwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwwwGGGGGwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwwwGGGGGwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwwwGGGGGGGGwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkdwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkdwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkdddddwwddwdwwwwwwwwwwwwwwwwwwwwwwwwWwWWwwWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                 },
                 kEditorColours);
}

// Two Downs from index 0 select index 2; the list scrolls so entry i sits at row 13 + i -
// selected, putting index 0 on row 11.
TEST_F(DialogTest, LoadWorldReturnsTheIndexOfTheChosenName) {
    ScratchDir dir;
    for (const char* name : {"c.Zzt", "B.ZZT", "a.zzt"}) touch(name);
    keys("<down><down><ret>");
    const int chosen = loadWorldDialog("zzt", screen);
    ASSERT_EQ(chosen, 2);
    EXPECT_EQ(loadWorldNames[chosen], "c.Zzt");
    EXPECT_EQ(listEntry(13), "c.Zzt");
    EXPECT_EQ(listEntry(11), "B.ZZT");
}

// The stored name stays whole; only its display stops at column 51, 43 cells from column 9, so the
// frame at 52-54 keeps its characters and its 0x0F colour.
TEST_F(DialogTest, LoadWorldKeepsALongNameWholeButCutsItAtTheInnerBorder) {
    ScratchDir dir;
    const std::string longName = "the-caves-of-an-unusually-long-adventure-name-for-dos.zzt";
    touch(longName);
    keys("<ret>");
    ASSERT_EQ(loadWorldDialog("zzt", screen), 0);
    EXPECT_EQ(loadWorldNames[0], longName);
    EXPECT_EQ(memdisplay::rowBytes(13, 9, 51), longName.substr(0, 43));
    // The frame's right side is untouched.
    EXPECT_EQ(memdisplay::rowBytes(13, 52, 54), "\xB3 \xBA");
    EXPECT_EQ(memdisplay::colourAt(52, 13), 0x0F);
    EXPECT_EQ(memdisplay::outOfRangeWrites(), 0);
}

// With no names the moves do nothing and Enter gives -1; every list row is empty.
TEST_F(DialogTest, LoadWorldWithoutWorldFilesReturnsMinusOneOnEnter) {
    ScratchDir dir;
    touch("readme.txt");
    keys("<down><pgdn><ret>");
    EXPECT_EQ(loadWorldDialog("zzt", screen), -1);
    EXPECT_TRUE(loadWorldNames.empty());
    for (int y = 6; y <= 20; ++y) EXPECT_EQ(listEntry(y), "") << y;
}

// No keys are queued, so each call must return before reading input; the write count stays 0
// through all three extensions.
TEST_F(DialogTest, LoadWorldRefusesAnExtensionOfOtherThanThreeLettersWithoutDrawing) {
    ScratchDir dir;
    touch("a.zzt");
    for (const char* extension : {"zz", "zzta", ""}) {
        EXPECT_EQ(loadWorldDialog(extension, screen), -1) << extension;
        EXPECT_EQ(memdisplay::putchCount(), 0);
    }
}

// 503 matching files but 500 names kept, still in order; which three are dropped is not checked.
TEST_F(DialogTest, LoadWorldStoresAtMost500Names) {
    ScratchDir dir;
    for (int i = 0; i < 503; ++i) touch("w" + std::to_string(1000 + i) + ".zzt");
    keys("<esc>");
    loadWorldDialog("zzt", screen);
    ASSERT_EQ(loadWorldNames.size(), 500u);
    EXPECT_TRUE(std::is_sorted(loadWorldNames.begin(), loadWorldNames.end()));
}

// With 10 names PgDn moves 7 and stops at the last (0, 7, 9, 9); PgUp from 9 gives 2, then 0. The
// last case is PgDn to 7, Up to 6, with Left and F1 ignored.
TEST_F(DialogTest, ListPagingStopsAtBothEnds) {
    ScratchDir dir;
    for (int i = 0; i < 10; ++i) touch("w" + std::to_string(i) + ".zzt");
    struct Case {
        const char* keys;
        int selected;
    };
    const Case cases[] = {
        {"<pgdn>", 7},
        {"<pgdn><pgdn>", 9},
        {"<pgdn><pgdn><pgdn>", 9},
        {"<pgdn><pgdn><pgup>", 2},
        {"<pgdn><pgdn><pgup><pgup>", 0},
        {"<up>", 0},
        {"<pgdn><pgdn><down>", 9},
        {"<pgdn><up><left><f1>", 6},  // other extended keys do nothing
    };
    for (const Case& c : cases) {
        memdisplay::reset();
        keys(c.keys);
        // Queued after each case's keys, so "x" is read and ignored before Enter ends the list.
        keys("x<ret>");  // an ordinary key does nothing either
        EXPECT_EQ(loadWorldDialog("zzt", screen), c.selected) << "after " << c.keys;
        EXPECT_EQ(listEntry(13), "w" + std::to_string(c.selected) + ".zzt");
    }
}

// ----- Switch Boards ---------------------------------------------------------------------------

World numberedBoards(int count) { return std::move(*worldWithBoards(count, "Board number ")); }

// The list is every board title followed by "Add new board", opened with the current board, here
// index 2, on the marked row.
TEST_F(DialogTest, BoardListOpensOnTheCurrentBoard) {
    World world = numberedBoards(4);
    EditorState state;
    state.board = 2;
    keys("<esc>");
    EXPECT_EQ(switchBoardsDialog(world, state, screen), -1);

    EXPECT_EQ(memdisplay::cursorX(), 9);
    EXPECT_EQ(memdisplay::cursorY(), 13);
    expectScreen(memdisplay::snapshot(),
                 {
                     "",
                     "",
                     "",
                     "    ╔═╤═════════════════════════════════════════════╤═╗",
                     "    ║ │                Switch Boards                │ ║",
                     "    ║ ╞═════════════════════════════════════════════╡ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │  Board number 0                             │ ║",
                     "    ║ │  Board number 1                             │ ║",
                     "    ║ │» Board number 2                            «│ ║",
                     "    ║ │  Board number 3                             │ ║",
                     "    ║ │  Add new board                              │ ║",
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
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkWWWWWWWWWWwwWWwWwwwwwwwwwwwwwwwwwwwwwwwwdwddwwdddddkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkWwWwwwwwwwwwwwwwwwwGGGGGGGGGGGGGwwwwwwwwwwwwwwwwdwdkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkWwWWWWWWWWWWWWwwWWwWwwwwwwwwwwwwwwwwwwwwwwwwdwdddwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkWwWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkWwWWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwwwGGGGGGGGGGGGGGwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwwwGGGGGGGGGGGGGGwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwgwGGGGGGGGGGGGGGwwwwwwwwwwwwwwwwwwwwwwwwwwwwgWwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwwwGGGGGGGGGGGGGGwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwwwGGGGGGGGGGGGGwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwwkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkdwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkdwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkdddddwwddwdwwwwwwwwwwwwwwwwwwwwwwwwWwWWwwWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                 },
                 kEditorColours);
}

TEST_F(DialogTest, EnterOnABoardReturnsItsIndex) {
    World world = numberedBoards(4);
    EditorState state;
    state.board = 2;
    keys("<up><ret>");
    // Moving up from board 2 returns 1; choosing an existing board leaves header.lastBoard at 3.
    EXPECT_EQ(switchBoardsDialog(world, state, screen), 1);
    EXPECT_EQ(world.header.lastBoard, 3);
}

// From board 3, Down reaches "Add new board"; Enter opens the title box, which takes "Caves" and
// Enter. The new board's index 4 is returned and lastBoard follows it.
TEST_F(DialogTest, AddNewBoardAsksForATitleAndAppendsTheBoard) {
    World world = numberedBoards(4);
    EditorState state;
    state.board = 3;
    keys("<down><ret>Caves<ret>");
    EXPECT_EQ(switchBoardsDialog(world, state, screen), 4);
    EXPECT_EQ(world.header.lastBoard, 4);
    ASSERT_EQ(world.boards.size(), 5u);
    ASSERT_NE(world.boards[4], nullptr);
    EXPECT_EQ(world.boards[4]->title, "Caves");
    EXPECT_EQ(world.boards[3]->title, "Board number 3");
    EXPECT_EQ(memdisplay::text(12, 13, 5), "Caves");  // typed into the title box
}

// With 256 boards Enter on "Add new board" opens no title box, so the following Esc reaches the
// list, which returns -1 and still has the entry selected; no key is left unread.
TEST_F(DialogTest, AddNewBoardDoesNothingInAWorldOf256Boards) {
    World world = numberedBoards(256);
    EditorState state;
    state.board = 255;
    keys("<down><ret>");  // on "Add new board": refused, the list goes on
    keys("<esc>");
    EXPECT_EQ(switchBoardsDialog(world, state, screen), -1);
    EXPECT_EQ(world.header.lastBoard, 255);
    EXPECT_EQ(world.boards.size(), 256u);
    EXPECT_EQ(listEntry(13), "Add new board");
    EXPECT_EQ(memdisplay::pendingKeys(), 0u);
}

// Titles are shown up to a 0 byte and cut at the screen edge, not at the frame: 50 characters fill
// columns 9-58 over the border, 90 are cut to the 71 columns 9-79, and the next row still starts
// with the frame's own characters.
TEST_F(DialogTest, BoardTitlesArePrintedAsTextAndNeverOffTheScreen) {
    World world = numberedBoards(3);
    world.boards[0]->title = std::string("ab\0cd", 5);
    world.boards[1]->title = repeat(50, 'T');
    world.boards[2]->title = repeat(90, 'L');  // longer than any real title
    EditorState state;
    state.board = 1;
    keys("<esc>");
    switchBoardsDialog(world, state, screen);

    EXPECT_EQ(memdisplay::rowBytes(12, 9, 13), "ab   ");          // a 0 byte ends the title
    EXPECT_EQ(memdisplay::rowBytes(13, 9, 58), repeat(50, 'T'));  // runs over the frame's border
    EXPECT_EQ(memdisplay::rowBytes(13, 59, 79), repeat(21, ' '));
    EXPECT_EQ(memdisplay::rowBytes(14, 9, 79), repeat(71, 'L'));
    EXPECT_EQ(memdisplay::rowBytes(15, 0, 8), "    \xBA \xB3  ");  // nothing wrapped onto the next row
    EXPECT_EQ(memdisplay::outOfRangeWrites(), 0);
}

// ----- Enter Title -----------------------------------------------------------------------------

TEST_F(DialogTest, TitleBoxMatchesTemplate) {
    // The box needs one typed character before Enter ends it, so "x" is typed first.
    keys("x<ret>");
    enterTitleDialog(screen);
    expectScreen(memdisplay::snapshot(),
                 {
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "          ┌─────────────Enter Title─────────────┐",
                     "          │ x                                   │",
                     "          └─────────────────────────────────────┘",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                 },
                 {
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkVVVVvvvvvvvvvvVVVVVVVVVVVvvvvvvvvvvvvvvkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkvvWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWvvkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvVVVVkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                 },
                 kEditorColours);
}

// The box holds titles of up to 34 characters in columns 12-46, so at least one blank always
// follows, and the cursor ends just after the last character.
TEST_F(DialogTest, TitleBoxTypingRules) {
    struct Case {
        const char* what;
        std::string keys;
        std::string title;
    };
    const Case cases[] = {
        {"Enter on an empty line is ignored", "<ret>A<ret>", "A"},
        {"Backspace at the start does nothing", "<bs>ab<bs>c<ret>", "ac"},
        {"at most 34 characters", times(40, "x") + "<ret>", repeat(34, 'x')},
        {"Esc and control codes are ignored", "<esc><ctrl-a><31>q<esc><ret>", "q"},
        {"an extended key types its code", "<up><ret>", "H"},
        {"codes above 127 are kept", "<176><255><ret>", "\xB0\xFF"},
        {"erasing everything leaves Enter ignored again", "a<bs><ret>b<ret>", "b"},
    };
    for (const Case& c : cases) {
        memdisplay::reset();
        keys(c.keys);
        EXPECT_EQ(enterTitleDialog(screen), c.title) << c.what;
        EXPECT_EQ(memdisplay::pendingKeys(), 0u) << c.what;
        // What the box shows is the title, then blanks.
        EXPECT_EQ(memdisplay::rowBytes(13, 12, 46), c.title + repeat(35 - static_cast<int>(c.title.size()), ' '))
            << c.what;
        EXPECT_EQ(memdisplay::cursorX(), 12 + static_cast<int>(c.title.size())) << c.what;
        EXPECT_EQ(memdisplay::cursorY(), 13) << c.what;
    }
}

// ----- Select A Character ----------------------------------------------------------------------

// Records the colour of the cursor cell each time a key is read: the picker's highlight.
std::vector<int> coloursWhileWaiting;
// A copy of the memory display whose getch logs the colour under the cursor before each read,
// showing what is highlighted while the picker waits.
const DisplayMethod watchedScreen = [] {
    DisplayMethod method = memdisplay::method;
    method.getch = [] {
        coloursWhileWaiting.push_back(memdisplay::colourAt(memdisplay::cursorX(), memdisplay::cursorY()));
        return memdisplay::method.getch();
    };
    return method;
}();

// Enter straight away picks the position the fixture's reset left, character 0.
TEST_F(DialogTest, PickerMatchesTemplate) {
    keys("<ret>");
    EXPECT_EQ(selectCharacter(screen), 0);
    expectScreen(memdisplay::snapshot(),
                 {
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "             ┌───────Select A Character───────┐",
                     "             │ ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼│",
                     "             │ !\"#$%&'()*+,-./0123456789:;<=>?│",
                     "             │@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_│",
                     "             │`abcdefghijklmnopqrstuvwxyz{|}~⌂│",
                     "             │ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ│",
                     "             │áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐│",
                     "             │└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀│",
                     "             │αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ │",
                     "             └────────────────────────────────┘",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                 },
                 {
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkVVVVVvvvVVVVVVVVVVVVVVVVVVvvvvvvvvkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkVGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGvkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkvGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGvkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkvGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGvkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkvGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGvkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkvGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGvkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkvGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGvkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkvGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGvkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkvGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGVkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkvvvvvvvvvvvvvvvvvvvvvvvvvvvvvVVVVVkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                 },
                 kEditorColours);
}

// The characters form 8 rows of 32, character = 32 × row + column, and each arrow wraps within its
// row or column: Left from 0 gives 31, Up from 0 gives 224, five Rights then Up give 229, Right
// and two Downs give 65.
TEST_F(DialogTest, PickerMovesAndWrapsOnTheArrowKeys) {
    struct Case {
        const char* keys;
        int character;
    };
    const Case cases[] = {
        {"<left>", 31},
        {"<up>", 224},
        {"<right><right><right><right><right><up>", 229},
        {"<right><down><down>", 65},
        {"<up><down>", 0},
        {"<left><right>", 0},
        {"<up><left><right><down><right>", 1},
        {"<pgdn><home><f1>", 0},  // other extended keys do nothing
    };
    for (const Case& c : cases) {
        memdisplay::reset();
        resetCharacterPicker();
        keys(c.keys + std::string("<ret>"));
        EXPECT_EQ(selectCharacter(screen), c.character) << "after " << c.keys;
    }
}

// Right then Down picks 32 + 1 = 33. Five reads for three keys: each extended key is two codes,
// Enter one; the recorded colour is 0x0F on the first, third and fifth reads and 0x0A on the other
// two.
TEST_F(DialogTest, PickerHighlightsTheCellUnderTheCursorWhileWaiting) {
    coloursWhileWaiting.clear();
    keys("<right><down><ret>");
    EXPECT_EQ(selectCharacter(watchedScreen), 33);
    // One highlighted read per key code: the 0 and the code of each extended key, then Enter.
    EXPECT_EQ(coloursWhileWaiting, (std::vector<int>{0x0F, 0x0A, 0x0F, 0x0A, 0x0F}));
    // Character 0 sits at column 14, row 9, so character 33 leaves the cursor one column right and
    // one row down.
    EXPECT_EQ(memdisplay::cursorX(), 14 + 1);
    EXPECT_EQ(memdisplay::cursorY(), 9 + 1);
    // The chosen cell is plain again, the others were never changed.
    EXPECT_EQ(memdisplay::colourAt(15, 10), 0x0A);
    EXPECT_EQ(memdisplay::colourAt(14, 9), 0x0A);
}

// Up and Left from 0 give row 7, column 31, character 255; the next call starts there, so Right
// wraps to 224, and a bare Enter returns 224 again until the reset.
TEST_F(DialogTest, PickerReopensOnTheLastChoice) {
    keys("<up><left><ret>");
    EXPECT_EQ(selectCharacter(screen), 255);
    keys("<right><ret>");
    EXPECT_EQ(selectCharacter(screen), 224);  // 255, then Right wraps to column 0 of the same row
    keys("<ret>");
    EXPECT_EQ(selectCharacter(screen), 224);
    resetCharacterPicker();
    keys("<ret>");
    EXPECT_EQ(selectCharacter(screen), 0);
}

// Only a plain Enter ends the picker: the extended 13, Esc, "q" and the blank are ignored, so
// Right's 1 is returned with no key left unread.
TEST_F(DialogTest, PickerEndsOnlyOnAPlainEnter) {
    keys("<right><x:13>");  // an extended code 13 is not Enter
    keys("<esc>q <ret>");
    EXPECT_EQ(selectCharacter(screen), 1);
    EXPECT_EQ(memdisplay::pendingKeys(), 0u);
}

}  // namespace
