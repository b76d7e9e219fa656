#include "screen/dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "screen/memory_display.h"
#include "support/fixtures.h"
#include "support/test_support.h"

namespace {

const DisplayMethod& screen = memdisplay::method;

std::string repeat(int count, char c) { return std::string(static_cast<std::size_t>(count), c); }

// A row of the frame's characters from column 4 to 54.
std::string frameRow(char outerLeft, char gap, char innerLeft, std::string middle, char innerRight, char outerRight) {
    return std::string{outerLeft, gap, innerLeft} + middle + std::string{innerRight, gap, outerRight};
}

std::string expectedFrameCharacters(int templateRow) {
    const std::string doubleLine = repeat(45, '\xCD');
    if (templateRow == 0) return frameRow('\xC9', '\xCD', '\xD1', doubleLine, '\xD1', '\xBB');
    if (templateRow == 2) return frameRow('\xBA', ' ', '\xC6', doubleLine, '\xB5', '\xBA');
    if (templateRow == 18) return frameRow('\xC8', '\xCD', '\xCF', doubleLine, '\xCF', '\xBC');
    if (templateRow == 10) return frameRow('\xBA', ' ', '\xB3', "\xAF" + repeat(43, ' ') + "\xAE", '\xB3', '\xBA');
    return frameRow('\xBA', ' ', '\xB3', repeat(45, ' '), '\xB3', '\xBA');
}

// The frame's colours by template row: screen column ranges that are not 07h.
struct Span {
    int from, to, colour;
};
const std::map<int, std::vector<Span>> kFrameColours = {
    {0, {{4, 13, 0x0F}, {16, 17, 0x0F}, {19, 19, 0x0F}, {44, 44, 0x08}, {46, 47, 0x08}, {50, 54, 0x08}}},
    {1, {{4, 4, 0x0F}, {6, 6, 0x0F}, {52, 52, 0x08}, {54, 54, 0x08}}},
    {2, {{4, 4, 0x0F}, {6, 17, 0x0F}, {20, 21, 0x0F}, {23, 23, 0x0F}, {48, 48, 0x08}, {50, 52, 0x08}}},
    {3, {{4, 4, 0x0F}, {6, 6, 0x0F}, {54, 54, 0x08}}},
    {4, {{4, 4, 0x0F}, {6, 7, 0x0F}}},
    {5, {{6, 6, 0x0F}}},
    {6, {{4, 4, 0x0F}}},
    {7, {{6, 6, 0x0F}}},
    {10, {{7, 7, 0x02}, {51, 51, 0x02}, {52, 52, 0x0F}}},
    {11, {{52, 52, 0x0F}}},
    {13, {{52, 52, 0x0F}}},
    {12, {{52, 52, 0x0F}, {54, 54, 0x0F}}},
    {14, {{52, 52, 0x0F}, {54, 54, 0x0F}}},
    {16, {{52, 52, 0x0F}, {54, 54, 0x0F}}},
    {15, {{4, 4, 0x08}, {52, 52, 0x0F}, {54, 54, 0x0F}}},
    {17, {{4, 4, 0x08}, {52, 52, 0x0F}, {54, 54, 0x0F}}},
    {18, {{4, 8, 0x08}, {11, 12, 0x08}, {14, 14, 0x08}, {39, 39, 0x0F}, {41, 42, 0x0F}, {45, 54, 0x0F}}},
};

int expectedFrameColour(int templateRow, int x) {
    auto found = kFrameColours.find(templateRow);
    if (found == kFrameColours.end()) return 0x07;
    for (const Span& span : found->second) {
        if (x >= span.from && x <= span.to) return span.colour;
    }
    return 0x07;
}

bool rowIsBlank(int y) { return memdisplay::rowBytes(y) == repeat(80, ' '); }

// A list row from column 9 up to the marked row's "«", trailing blanks cut.
std::string listEntry(int y) {
    std::string text = memdisplay::rowBytes(y, 9, 50);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        memdisplay::reset();
        resetCharacterPicker();
    }
};

// ----- window frame -----------------------------------------------------------------------------

TEST_F(DialogTest, WholeFrameMatchesTemplateCharactersAndColours) {
    drawWindowFrame(0, 0, screen);
    for (int r = 0; r < 19; ++r) {
        const int y = 3 + r;
        EXPECT_EQ(memdisplay::rowBytes(y, 4, 54), expectedFrameCharacters(r)) << "template row " << r;
        for (int x = 4; x <= 54; ++x)
            EXPECT_EQ(memdisplay::colourAt(x, y), expectedFrameColour(r, x)) << "row " << r << " column " << x;
        EXPECT_EQ(memdisplay::rowBytes(y, 0, 3), "    ");
        EXPECT_EQ(memdisplay::rowBytes(y, 55, 79), repeat(25, ' '));
    }
    EXPECT_TRUE(rowIsBlank(2));
    EXPECT_TRUE(rowIsBlank(22));
}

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
                EXPECT_EQ(memdisplay::rowBytes(y, 4, 54), expectedFrameCharacters(y - 3));
            }
        }
    }
}

// ----- Load World ------------------------------------------------------------------------------

void touch(const std::string& name) { writeFileBytes(name, {}); }

TEST_F(DialogTest, LoadWorldListsWorldFilesInByteOrder) {
    ScratchDir dir;
    for (const char* name : {"c.Zzt", "readme.txt", "B.ZZT", "zzt", ".zzt", "a.zzt", "notes.zz", "x.zzta"})
        touch(name);
    std::filesystem::create_directory("maps.zzt");  // directories are not told apart

    memdisplay::press(key::Esc);
    EXPECT_EQ(loadWorldDialog("zzt", screen), -1);

    EXPECT_EQ(loadWorldNames, (std::vector<std::string>{".zzt", "B.ZZT", "a.zzt", "c.Zzt", "maps.zzt"}));
    EXPECT_EQ(memdisplay::text(25, 4, 10), "Load World");
    EXPECT_EQ(memdisplay::colourAt(25, 4), 0x0A);
    EXPECT_EQ(memdisplay::cursorX(), 9);
    EXPECT_EQ(memdisplay::cursorY(), 13);
    // The selected first name stands on the marked row; the list area above it is blank.
    for (int y = 6; y <= 12; ++y) EXPECT_EQ(listEntry(y), "") << y;
    const char* shown[] = {".zzt", "B.ZZT", "a.zzt", "c.Zzt", "maps.zzt"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(listEntry(13 + i), shown[i]);
        EXPECT_EQ(memdisplay::colourAt(9, 13 + i), 0x0A);
    }
    EXPECT_EQ(listEntry(18), "");
}

TEST_F(DialogTest, LoadWorldReturnsTheIndexOfTheChosenName) {
    ScratchDir dir;
    for (const char* name : {"c.Zzt", "B.ZZT", "a.zzt"}) touch(name);
    memdisplay::pressExtended(key::Down);
    memdisplay::pressExtended(key::Down);
    memdisplay::press(key::Enter);
    const int chosen = loadWorldDialog("zzt", screen);
    ASSERT_EQ(chosen, 2);
    EXPECT_EQ(loadWorldNames[chosen], "c.Zzt");
    EXPECT_EQ(listEntry(13), "c.Zzt");
    EXPECT_EQ(listEntry(11), "B.ZZT");
}

TEST_F(DialogTest, LoadWorldKeepsALongNameWholeButCutsItAtTheInnerBorder) {
    ScratchDir dir;
    const std::string longName = "the-caves-of-an-unusually-long-adventure-name-for-dos.zzt";
    touch(longName);
    memdisplay::press(key::Enter);
    ASSERT_EQ(loadWorldDialog("zzt", screen), 0);
    EXPECT_EQ(loadWorldNames[0], longName);
    EXPECT_EQ(memdisplay::rowBytes(13, 9, 51), longName.substr(0, 43));
    // The frame's right side is untouched.
    EXPECT_EQ(memdisplay::rowBytes(13, 52, 54), "\xB3 \xBA");
    EXPECT_EQ(memdisplay::colourAt(52, 13), 0x0F);
    EXPECT_EQ(memdisplay::outOfRangeWrites(), 0);
}

TEST_F(DialogTest, LoadWorldWithoutWorldFilesReturnsMinusOneOnEnter) {
    ScratchDir dir;
    touch("readme.txt");
    memdisplay::pressExtended(key::Down);
    memdisplay::pressExtended(key::PgDn);
    memdisplay::press(key::Enter);
    EXPECT_EQ(loadWorldDialog("zzt", screen), -1);
    EXPECT_TRUE(loadWorldNames.empty());
    for (int y = 6; y <= 20; ++y) EXPECT_EQ(listEntry(y), "") << y;
}

TEST_F(DialogTest, LoadWorldRefusesAnExtensionOfOtherThanThreeLettersWithoutDrawing) {
    ScratchDir dir;
    touch("a.zzt");
    for (const char* extension : {"zz", "zzta", ""}) {
        EXPECT_EQ(loadWorldDialog(extension, screen), -1) << extension;
        EXPECT_EQ(memdisplay::putchCount(), 0);
    }
}

TEST_F(DialogTest, LoadWorldStoresAtMost500Names) {
    ScratchDir dir;
    for (int i = 0; i < 503; ++i) touch("w" + std::to_string(1000 + i) + ".zzt");
    memdisplay::press(key::Esc);
    loadWorldDialog("zzt", screen);
    ASSERT_EQ(loadWorldNames.size(), 500u);
    EXPECT_TRUE(std::is_sorted(loadWorldNames.begin(), loadWorldNames.end()));
}

TEST_F(DialogTest, ListPagingStopsAtBothEnds) {
    ScratchDir dir;
    for (int i = 0; i < 10; ++i) touch("w" + std::to_string(i) + ".zzt");
    struct Case {
        std::vector<int> extendedKeys;
        int selected;
    };
    const Case cases[] = {
        {{key::PgDn}, 7},
        {{key::PgDn, key::PgDn}, 9},
        {{key::PgDn, key::PgDn, key::PgDn}, 9},
        {{key::PgDn, key::PgDn, key::PgUp}, 2},
        {{key::PgDn, key::PgDn, key::PgUp, key::PgUp}, 0},
        {{key::Up}, 0},
        {{key::PgDn, key::PgDn, key::Down}, 9},
        {{key::PgDn, key::Up, key::Left, key::F1}, 6},  // other extended keys do nothing
    };
    for (const Case& c : cases) {
        memdisplay::reset();
        for (int k : c.extendedKeys) memdisplay::pressExtended(k);
        memdisplay::press('x');  // an ordinary key does nothing either
        memdisplay::press(key::Enter);
        EXPECT_EQ(loadWorldDialog("zzt", screen), c.selected) << "after " << c.extendedKeys.size() << " keys";
        EXPECT_EQ(listEntry(13), "w" + std::to_string(c.selected) + ".zzt");
    }
}

// ----- Switch Boards ---------------------------------------------------------------------------

World numberedBoards(int count) { return std::move(*worldWithBoards(count, "Board number ")); }

TEST_F(DialogTest, BoardListOpensOnTheCurrentBoard) {
    World world = numberedBoards(4);
    EditorState state;
    state.board = 2;
    memdisplay::press(key::Esc);
    EXPECT_EQ(switchBoardsDialog(world, state, screen), -1);

    EXPECT_EQ(memdisplay::text(23, 4, 13), "Switch Boards");
    EXPECT_EQ(memdisplay::cursorX(), 9);
    EXPECT_EQ(memdisplay::cursorY(), 13);
    const std::map<int, std::string> rows = {{10, ""},
                                             {11, "Board number 0"},
                                             {12, "Board number 1"},
                                             {13, "Board number 2"},
                                             {14, "Board number 3"},
                                             {15, "Add new board"},
                                             {16, ""}};
    for (const auto& [y, text] : rows) EXPECT_EQ(listEntry(y), text) << "row " << y;
    EXPECT_EQ(memdisplay::colourAt(9, 15), 0x0A);
}

TEST_F(DialogTest, EnterOnABoardReturnsItsIndex) {
    World world = numberedBoards(4);
    EditorState state;
    state.board = 2;
    memdisplay::pressExtended(key::Up);
    memdisplay::press(key::Enter);
    EXPECT_EQ(switchBoardsDialog(world, state, screen), 1);
    EXPECT_EQ(world.header.lastBoard, 3);
}

TEST_F(DialogTest, AddNewBoardAsksForATitleAndAppendsTheBoard) {
    World world = numberedBoards(4);
    EditorState state;
    state.board = 3;
    memdisplay::pressExtended(key::Down);
    memdisplay::press(key::Enter);
    memdisplay::type("Caves\r");
    EXPECT_EQ(switchBoardsDialog(world, state, screen), 4);
    EXPECT_EQ(world.header.lastBoard, 4);
    ASSERT_EQ(world.boards.size(), 5u);
    ASSERT_NE(world.boards[4], nullptr);
    EXPECT_EQ(world.boards[4]->title, "Caves");
    EXPECT_EQ(world.boards[3]->title, "Board number 3");
    EXPECT_EQ(memdisplay::text(12, 13, 5), "Caves");  // typed into the title box
}

TEST_F(DialogTest, AddNewBoardDoesNothingInAWorldOf256Boards) {
    World world = numberedBoards(256);
    EditorState state;
    state.board = 255;
    memdisplay::pressExtended(key::Down);
    memdisplay::press(key::Enter);  // on "Add new board": refused, the list goes on
    memdisplay::press(key::Esc);
    EXPECT_EQ(switchBoardsDialog(world, state, screen), -1);
    EXPECT_EQ(world.header.lastBoard, 255);
    EXPECT_EQ(world.boards.size(), 256u);
    EXPECT_EQ(listEntry(13), "Add new board");
    EXPECT_EQ(memdisplay::pendingKeys(), 0u);
}

TEST_F(DialogTest, BoardTitlesArePrintedAsTextAndNeverOffTheScreen) {
    World world = numberedBoards(3);
    world.boards[0]->title = std::string("ab\0cd", 5);
    world.boards[1]->title = repeat(50, 'T');
    world.boards[2]->title = repeat(90, 'L');  // longer than any real title
    EditorState state;
    state.board = 1;
    memdisplay::press(key::Esc);
    switchBoardsDialog(world, state, screen);

    EXPECT_EQ(memdisplay::rowBytes(12, 9, 13), "ab   ");  // a 0 byte ends the title
    EXPECT_EQ(memdisplay::rowBytes(13, 9, 58), repeat(50, 'T'));  // runs over the frame's border
    EXPECT_EQ(memdisplay::rowBytes(13, 59, 79), repeat(21, ' '));
    EXPECT_EQ(memdisplay::rowBytes(14, 9, 79), repeat(71, 'L'));
    EXPECT_EQ(memdisplay::rowBytes(15, 0, 8), "    \xBA \xB3  ");  // nothing wrapped onto the next row
    EXPECT_EQ(memdisplay::outOfRangeWrites(), 0);
}

// ----- Enter Title -----------------------------------------------------------------------------

TEST_F(DialogTest, TitleBoxMatchesTemplate) {
    memdisplay::type("x\r");
    enterTitleDialog(screen);
    EXPECT_EQ(memdisplay::rowBytes(12, 10, 48), "\xDA" + repeat(13, '\xC4') + "Enter Title" + repeat(13, '\xC4') + "\xBF");
    EXPECT_EQ(memdisplay::rowBytes(13, 13, 48), repeat(35, ' ') + "\xB3");
    EXPECT_EQ(memdisplay::charAt(10, 13), 0xB3);
    EXPECT_EQ(memdisplay::rowBytes(14, 10, 48), "\xC0" + repeat(37, '\xC4') + "\xD9");
    struct Case {
        int y, from, to, colour;
    };
    for (const Case& c : {Case{12, 10, 13, 0x2F}, Case{12, 14, 23, 0x2A}, Case{12, 24, 34, 0x2F},
                          Case{12, 35, 48, 0x2A}, Case{13, 10, 11, 0x2A}, Case{13, 12, 46, 0x0F},
                          Case{13, 47, 48, 0x2A}, Case{14, 10, 44, 0x2A}, Case{14, 45, 48, 0x2F}}) {
        for (int x = c.from; x <= c.to; ++x) EXPECT_EQ(memdisplay::colourAt(x, c.y), c.colour) << x << "," << c.y;
    }
    EXPECT_EQ(memdisplay::charAt(9, 13), ' ');
    EXPECT_EQ(memdisplay::charAt(49, 13), ' ');
}

TEST_F(DialogTest, TitleBoxTypingRules) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        std::string title;
    };
    std::vector<int> forty(40, 'x');
    forty.push_back(key::Enter);
    const Case cases[] = {
        {"Enter on an empty line is ignored", {key::Enter, 'A', key::Enter}, "A"},
        {"Backspace at the start does nothing", {key::Backspace, 'a', 'b', key::Backspace, 'c', key::Enter}, "ac"},
        {"at most 34 characters", forty, repeat(34, 'x')},
        {"Esc and control codes are ignored", {key::Esc, 1, 31, 'q', key::Esc, key::Enter}, "q"},
        {"an extended key types its code", {0, key::Up, key::Enter}, "H"},
        {"codes above 127 are kept", {0xB0, 0xFF, key::Enter}, "\xB0\xFF"},
        {"erasing everything leaves Enter ignored again", {'a', key::Backspace, key::Enter, 'b', key::Enter}, "b"},
    };
    for (const Case& c : cases) {
        memdisplay::reset();
        for (int k : c.keys) memdisplay::press(k);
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
const DisplayMethod watchedScreen = [] {
    DisplayMethod method = memdisplay::method;
    method.getch = [] {
        coloursWhileWaiting.push_back(memdisplay::colourAt(memdisplay::cursorX(), memdisplay::cursorY()));
        return memdisplay::method.getch();
    };
    return method;
}();

TEST_F(DialogTest, PickerMatchesTemplate) {
    memdisplay::press(key::Enter);
    EXPECT_EQ(selectCharacter(screen), 0);
    EXPECT_EQ(memdisplay::rowBytes(8, 13, 46),
              "\xDA" + repeat(7, '\xC4') + "Select A Character" + repeat(7, '\xC4') + "\xBF");
    for (int y = 9; y <= 16; ++y) {
        EXPECT_EQ(memdisplay::charAt(13, y), 0xB3);
        EXPECT_EQ(memdisplay::charAt(46, y), 0xB3);
        EXPECT_EQ(memdisplay::colourAt(13, y), y == 9 ? 0x2F : 0x2A) << y;
        EXPECT_EQ(memdisplay::colourAt(46, y), y == 16 ? 0x2F : 0x2A) << y;
    }
    for (int c = 0; c < 256; ++c) {
        EXPECT_EQ(memdisplay::charAt(14 + c % 32, 9 + c / 32), c);
        EXPECT_EQ(memdisplay::colourAt(14 + c % 32, 9 + c / 32), 0x0A);
    }
    EXPECT_EQ(memdisplay::rowBytes(17, 13, 46), "\xC0" + repeat(32, '\xC4') + "\xD9");
    struct Case {
        int y, from, to, colour;
    };
    for (const Case& c : {Case{8, 13, 17, 0x2F}, Case{8, 18, 20, 0x2A}, Case{8, 21, 38, 0x2F}, Case{8, 39, 46, 0x2A},
                          Case{17, 13, 41, 0x2A}, Case{17, 42, 46, 0x2F}}) {
        for (int x = c.from; x <= c.to; ++x) EXPECT_EQ(memdisplay::colourAt(x, c.y), c.colour) << x << "," << c.y;
    }
}

TEST_F(DialogTest, PickerMovesAndWrapsOnTheArrowKeys) {
    struct Case {
        std::vector<int> extendedKeys;
        int character;
    };
    const Case cases[] = {
        {{key::Left}, 31},
        {{key::Up}, 224},
        {{key::Right, key::Right, key::Right, key::Right, key::Right, key::Up}, 229},
        {{key::Right, key::Down, key::Down}, 65},
        {{key::Up, key::Down}, 0},
        {{key::Left, key::Right}, 0},
        {{key::Up, key::Left, key::Right, key::Down, key::Right}, 1},
        {{key::PgDn, key::Home, key::F1}, 0},  // other extended keys do nothing
    };
    for (const Case& c : cases) {
        memdisplay::reset();
        resetCharacterPicker();
        for (int k : c.extendedKeys) memdisplay::pressExtended(k);
        memdisplay::press(key::Enter);
        EXPECT_EQ(selectCharacter(screen), c.character) << "after " << c.extendedKeys.size() << " keys";
    }
}

TEST_F(DialogTest, PickerHighlightsTheCellUnderTheCursorWhileWaiting) {
    coloursWhileWaiting.clear();
    memdisplay::pressExtended(key::Right);
    memdisplay::pressExtended(key::Down);
    memdisplay::press(key::Enter);
    EXPECT_EQ(selectCharacter(watchedScreen), 33);
    // One highlighted read per key code: the 0 and the code of each extended key, then Enter.
    EXPECT_EQ(coloursWhileWaiting, (std::vector<int>{0x0F, 0x0A, 0x0F, 0x0A, 0x0F}));
    EXPECT_EQ(memdisplay::cursorX(), 14 + 1);
    EXPECT_EQ(memdisplay::cursorY(), 9 + 1);
    // The chosen cell is plain again, the others were never changed.
    EXPECT_EQ(memdisplay::colourAt(15, 10), 0x0A);
    EXPECT_EQ(memdisplay::colourAt(14, 9), 0x0A);
}

TEST_F(DialogTest, PickerReopensOnTheLastChoice) {
    memdisplay::pressExtended(key::Up);
    memdisplay::pressExtended(key::Left);
    memdisplay::press(key::Enter);
    EXPECT_EQ(selectCharacter(screen), 255);
    memdisplay::pressExtended(key::Right);
    memdisplay::press(key::Enter);
    EXPECT_EQ(selectCharacter(screen), 224);  // 255, then Right wraps to column 0 of the same row
    memdisplay::press(key::Enter);
    EXPECT_EQ(selectCharacter(screen), 224);
    resetCharacterPicker();
    memdisplay::press(key::Enter);
    EXPECT_EQ(selectCharacter(screen), 0);
}

TEST_F(DialogTest, PickerEndsOnlyOnAPlainEnter) {
    memdisplay::pressExtended(key::Right);
    memdisplay::pressExtended(13);  // an extended code 13 is not Enter
    memdisplay::press(key::Esc);
    memdisplay::type("q ");
    memdisplay::press(key::Enter);
    EXPECT_EQ(selectCharacter(screen), 1);
    EXPECT_EQ(memdisplay::pendingKeys(), 0u);
}

}  // namespace
