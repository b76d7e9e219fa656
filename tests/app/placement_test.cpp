// Placing elements from the F1, F2 and F3 menus, driven through the whole editor and checked in
// the world file written afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "screen/dialogs.h"
#include "support/editor_driver.h"
#include "support/test_support.h"
#include "world/elements.h"
#include "world/tiles.h"
#include "world/world_file.h"

namespace {

constexpr int kCurrent = 0x9E;  // foreground 14 on background 1, blinking

// Foreground 15 -> 14, background 0 -> 1, blink on: the current colour is 9Eh.
const std::string kYellowOnBlueBlinking = times(15, "c") + "CV";

// Saves the world as untitled.zzt (the name Save As offers a new world) and quits.
const std::string kSaveAndQuit = "S<ret><esc><quit>";

// Saves over the file the editor opened (answering "Overwrite?") and quits.
const std::string kSaveOverAndQuit = "S<ret>y<esc><quit>";

struct Saved {
    std::unique_ptr<World> world;
    TileGrid grid;
    const Board& board() const { return *world->boards[0]; }
};

Saved loadSaved(const std::string& fileName = "untitled.zzt") {
    Saved saved;
    saved.world = loadWorld(fileName);
    EXPECT_NE(saved.world, nullptr);
    if (saved.world) {
        const Board& b = saved.board();
        expandTiles(b.tiles.data(), b.tiles.size(), &saved.grid);
    }
    return saved;
}

// The status element standing on cell (x, y), or null.
const StatusElement* elementAt(const Board& board, int x, int y) {
    for (int i = 1; i <= board.info.lastStatus; ++i)
        if (board.elements[i].x == x + 1 && board.elements[i].y == y + 1) return &board.elements[i];
    return nullptr;
}

std::unique_ptr<World> oneBoardWorld() {
    auto world = newWorld();
    world->boards.clear();
    world->boards.push_back(newBoard("Field"));
    world->header.lastBoard = 0;
    return world;
}

// Writes full.zzt: one board holding bombs on rows 10 and below until lastStatus is reached.
void saveWorldWithElements(int lastStatus) {
    auto world = oneBoardWorld();
    Board& board = *world->boards[0];
    for (int i = 1; i <= lastStatus; ++i) board.elements[i] = newBombElement(1 + (i - 1) % 60, 11 + (i - 1) / 60);
    board.info.lastStatus = static_cast<uint16_t>(lastStatus);
    ASSERT_EQ(saveWorld("full.zzt", *world), -1);
}

class PlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        memdisplay::reset();
        resetCharacterPicker();
    }
    ScratchDir dir;
};

struct ColourCase {
    const char* menuKeys;  // the menu's function key and the entry's letter
    Element tile;
    int withDefaults;
    int withoutDefaults;
};

// One entry per menu choice that places a tile, left to right along row 0 from column 1.
const std::vector<ColourCase> kColourCases = {
    {"<f1>a", Element::Ammo, 0x03, kCurrent},       // Ammo
    {"<f1>t", Element::Torch, 0x06, kCurrent},       // Torch
    {"<f1>G", Element::Gem, kCurrent, kCurrent},   // Gem
    {"<f1>k", Element::Key, kCurrent, kCurrent},   // Key
    {"<f1>D", Element::Door, 0x6F, kCurrent},       // Door: 14 mod 8 = 6 behind white
    {"<f1>p", Element::Passage, 0x6F, kCurrent},      // Passage, door colour (its dialog left with Esc)
    {"<f1>s", Element::Scroll, 0x0F, 0x0F},          // Scroll, white like its menu sample
    {"<f1>u", Element::Duplicator, 0x0F, kCurrent},      // Duplicator
    {"<f1>b", Element::Bomb, kCurrent, kCurrent},  // Bomb
    {"<f1>e", Element::Energizer, 0x05, kCurrent},      // Energizer
    {"<f1>1", Element::Clockwise, kCurrent, kCurrent},  // Clockwise
    {"<f1>2", Element::Counter, kCurrent, kCurrent},  // Counter
    {"<f3>w", Element::Water, 0x9F, kCurrent},      // Water
    {"<f3>F", Element::Forest, 0x20, kCurrent},      // Forest
    {"<f3>s", Element::Solid, kCurrent, kCurrent},  // Solid
    {"<f3>n", Element::Normal, kCurrent, kCurrent},  // Normal
    {"<f3>b", Element::Breakable, kCurrent, kCurrent},  // Breakable
    {"<f3>o", Element::Boulder, kCurrent, kCurrent},  // Boulder
    {"<f3>1", Element::SliderNS, kCurrent, kCurrent},  // Slider NS
    {"<f3>2", Element::SliderEW, kCurrent, kCurrent},  // Slider EW
    {"<f3>a", Element::Fake, kCurrent, kCurrent},  // Fake
    {"<f3>i", Element::Invisible, kCurrent, kCurrent},  // Invisible
    {"<f3>r", Element::Ricochet, 0x0A, kCurrent},      // Ricochet
    {"<f3>E", Element::BoardEdge, 0x07, 0x07},           // Board edge, grey whatever the flags
};

TEST_F(PlacementTest, EachMenuChoiceTakesItsColourWithDefaultColoursOnAndOff) {
    for (bool defaults : {true, false}) {
        SCOPED_TRACE(defaults ? "default colours on" : "default colours off");
        memdisplay::reset();
        keys(kYellowOnBlueBlinking);
        if (!defaults) keys("d");
        for (const ColourCase& c : kColourCases) {
            keys("<right>");
            keys(c.menuKeys);
            if (c.tile == Element::Passage) keys("<esc>");
        }
        keys("S" + times(8, "<bs>") + (defaults ? "on" : "off") + "<ret><esc><quit>");
        runEditorWithScript({});

        Saved saved = loadSaved(defaults ? "on.zzt" : "off.zzt");
        for (std::size_t i = 0; i < kColourCases.size(); ++i) {
            const ColourCase& c = kColourCases[i];
            const int x = static_cast<int>(i) + 1;
            SCOPED_TRACE(elementLabel(c.tile));
            EXPECT_EQ(saved.grid.element(x, 0), c.tile);
            EXPECT_EQ(saved.grid.colour(x, 0), defaults ? c.withDefaults : c.withoutDefaults);
        }
    }
}

TEST_F(PlacementTest, DoorColourUsesTheDarkVariantOfTheForeground) {
    // Foreground 12 and foreground 4 both give white on red.
    for (int presses : {13, 5}) {
        memdisplay::reset();
        std::filesystem::remove("untitled.zzt");
        keys(times(presses, "c"));  // 15 -> 12, 15 -> 4
        keys("<right><f1>d" + kSaveAndQuit);
        runEditorWithScript({});
        EXPECT_EQ(loadSaved().grid.colour(1, 0), 0x4F) << presses;
    }
}

TEST_F(PlacementTest, ElementsThatNeedOneGetTheirStatusElementWritten) {
    keys("<right><f1>b");                            // (1, 0) bomb
    keys("<right><f1>1");                            // (2, 0) clockwise
    keys("<right><f1>2");                            // (3, 0) counter
    keys("<right><f1>p<esc>");                       // (4, 0) passage, dialog left with Esc
    keys("<right><f1>s");                            // (5, 0) scroll
    keys("<right><f2>o<right><right><right><ret>");  // (6, 0) object, character 3
    keys("<right><f1>a");                            // (7, 0) ammo: no status element
    keys(kSaveAndQuit);
    runEditorWithScript({});

    Saved saved = loadSaved();
    const Board& board = saved.board();
    ASSERT_EQ(board.info.lastStatus, 6);
    struct Expected {
        int x, cycle, p1, p3, underColour;  // each stands on an empty cell
    };
    const Expected expected[] = {
        {1, 6, 0, 0, 7},    // bomb
        {2, 3, 0, 0, 7},    // clockwise
        {3, 3, 0, 0, 7},    // counter
        {4, 0, 0, 255, 7},  // passage without a destination
        {5, 1, 0, 0, 7},    // scroll
        {6, 3, 3, 0, 0},    // object on an empty cell of colour 0
    };
    for (int i = 0; i < 6; ++i) {
        const Expected& e = expected[i];
        const StatusElement& element = board.elements[i + 1];
        SCOPED_TRACE("element at column " + std::to_string(e.x));
        EXPECT_EQ(element.x, e.x + 1);
        EXPECT_EQ(element.y, 1);
        EXPECT_EQ(element.cycle, e.cycle);
        EXPECT_EQ(element.p1, e.p1);
        EXPECT_EQ(element.p2, 0);
        EXPECT_EQ(element.p3, e.p3);
        EXPECT_EQ(element.stepX, 0);
        EXPECT_EQ(element.stepY, 0);
        EXPECT_EQ(element.underElement, Element::Empty);
        EXPECT_EQ(element.underColour, e.underColour);
        EXPECT_EQ(element.opaqueA, 0xFFFFFFFFu);
        EXPECT_EQ(element.codeLength, 0);
    }
    EXPECT_EQ(saved.grid.element(5, 0), Element::Scroll);
    EXPECT_EQ(saved.grid.element(6, 0), Element::Object);
    EXPECT_EQ(saved.grid.colour(6, 0), 0x0F);
    EXPECT_EQ(elementAt(board, 7, 0), nullptr);
}

TEST_F(PlacementTest, PassageToABoardAddedInItsDialog) {
    keys("<right><right><f1>P<down>");  // "Add new board"
    keys("<ret>Vault<ret>" + kSaveAndQuit);
    runEditorWithScript({});

    Saved saved = loadSaved();
    ASSERT_EQ(saved.world->header.lastBoard, 1);
    EXPECT_EQ(saved.world->boards[1]->title, "Vault");
    EXPECT_EQ(saved.world->header.currentBoard, 0);  // the editor stays on the board it was on
    const StatusElement* passage = elementAt(saved.board(), 2, 0);
    ASSERT_NE(passage, nullptr);
    EXPECT_EQ(passage->p3, 1);
    EXPECT_EQ(saved.grid.element(2, 0), Element::Passage);
}

TEST_F(PlacementTest, ObjectKeepsWaterOrFakeUnderneathButNotAWall) {
    struct Case {
        const char* terrain;
        Element under;
        int underColour;
    };
    const Case cases[] = {{"w", Element::Water, 0x9F}, {"a", Element::Fake, 0x0F}, {"s", Element::Empty, 0x0F}};
    for (int i = 0; i < 3; ++i) {
        keys(std::string("<right><f3>") + cases[i].terrain + "<f2>o<ret>");
    }
    keys(kSaveAndQuit);
    runEditorWithScript({});

    Saved saved = loadSaved();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].terrain);
        const StatusElement* object = elementAt(saved.board(), i + 1, 0);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->underElement, cases[i].under);
        EXPECT_EQ(object->underColour, cases[i].underColour);
        EXPECT_EQ(saved.grid.element(i + 1, 0), Element::Object);
    }
    EXPECT_EQ(saved.board().info.lastStatus, 3);
}

TEST_F(PlacementTest, ObjectIsRefusedAtOrAboveTheLimit) {
    for (int lastStatus : {150, 151}) {
        SCOPED_TRACE(lastStatus);
        memdisplay::reset();
        ASSERT_NO_FATAL_FAILURE(saveWorldWithElements(lastStatus));

        keys("<right><f2>o");  // no character is asked: the next keys reach the main loop
        keys("<right> " + kSaveOverAndQuit);
        runEditorWithScript({"full.zzt"});

        Saved saved = loadSaved("full.zzt");
        EXPECT_EQ(saved.grid.element(2, 0), Element::Solid);
        EXPECT_EQ(saved.board().info.lastStatus, lastStatus);
        EXPECT_EQ(saved.grid.element(1, 0), Element::Empty);
        EXPECT_EQ(elementAt(saved.board(), 1, 0), nullptr);
    }
}

TEST_F(PlacementTest, BombAtTheLimitLeavesTheCellEmpty) {
    ASSERT_NO_FATAL_FAILURE(saveWorldWithElements(150));

    keys("<right><right><f1>b" + kSaveOverAndQuit);
    runEditorWithScript({"full.zzt"});

    Saved saved = loadSaved("full.zzt");
    EXPECT_EQ(saved.board().info.lastStatus, 150);
    EXPECT_EQ(saved.grid.element(2, 0), Element::Empty);
    EXPECT_EQ(saved.grid.colour(2, 0), 7);
}

TEST_F(PlacementTest, PlayerMovesOntoAnObjectAndRemovesIt) {
    keys("<right><right><f2>o<ret><f1>z" + kSaveAndQuit);
    runEditorWithScript({});

    Saved saved = loadSaved();
    EXPECT_EQ(saved.board().info.lastStatus, 0);
    EXPECT_EQ(saved.board().elements[0].x, 3);
    EXPECT_EQ(saved.board().elements[0].y, 1);
    EXPECT_EQ(saved.grid.element(2, 0), Element::Player);
    EXPECT_EQ(saved.grid.colour(2, 0), 0x1F);
    EXPECT_EQ(saved.grid.element(0, 0), Element::Empty);
    EXPECT_EQ(saved.grid.colour(0, 0), 7);
}

TEST_F(PlacementTest, PlayerOffTheBoardLeavesNoTileBehind) {
    struct Position {
        int x, y;
    };
    // (61, 1) would land on cell (0, 1) if written blindly; the others lie outside the grid.
    for (Position p : {Position{61, 1}, Position{0, 0}, Position{255, 30}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        memdisplay::reset();
        auto world = oneBoardWorld();
        Board& board = *world->boards[0];
        TileGrid grid;
        for (int y = 0; y < kBoardHeight; ++y)
            for (int x = 0; x < kBoardWidth; ++x) grid.set(x, y, Element::Solid, (x + y) % 16);
        board.tiles = compressTiles(grid);
        board.elements[0].x = static_cast<uint8_t>(p.x);
        board.elements[0].y = static_cast<uint8_t>(p.y);
        ASSERT_EQ(saveWorld("off.zzt", *world), -1);

        keys(times(5, "<right>") + times(5, "<down>") + "<f1>z" + kSaveOverAndQuit);
        runEditorWithScript({"off.zzt"});

        EXPECT_EQ(memdisplay::outOfRangeWrites(), 0);
        Saved saved = loadSaved("off.zzt");
        EXPECT_EQ(saved.board().elements[0].x, 6);
        EXPECT_EQ(saved.board().elements[0].y, 6);
        grid.set(5, 5, Element::Player, 0x1F);
        EXPECT_EQ(saved.grid.bytes, grid.bytes);
    }
}

TEST_F(PlacementTest, SlotSixPlacesMoreOfTheSameEachWithItsOwnElement) {
    keys("<right><f1>b<f3>e");  // a second push moves the bomb to slot 7
    keys(times(7, "p") + "<right><right> ");
    keys("<right> <f1><esc>");  // a menu left without a choice pushes nothing
    keys("<right> " + kSaveAndQuit);
    runEditorWithScript({});

    Saved saved = loadSaved();
    const Board& board = saved.board();
    EXPECT_EQ(saved.grid.element(1, 0), Element::BoardEdge);  // the edge replaced the bomb and its element
    ASSERT_EQ(board.info.lastStatus, 3);
    for (int x : {3, 4, 5}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(saved.grid.element(x, 0), Element::Bomb);
        const StatusElement* bomb = elementAt(board, x, 0);
        ASSERT_NE(bomb, nullptr);
        EXPECT_EQ(bomb->cycle, 6);
    }
}

}  // namespace
