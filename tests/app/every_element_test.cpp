// Extended mode (-x) places every element its menus list, each with its status element, driven
// through the editor loop and checked in the world file written afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/dialogs.h"
#include "support/editor_driver.h"
#include "support/key_script.h"
#include "support/test_support.h"
#include "world/elements.h"
#include "world/tiles.h"
#include "world/world_file.h"

namespace {

// Owns the loaded world so the reference from board() stays valid, next to board 0's tiles
// expanded into a grid for cell checks.
struct Saved {
    std::unique_ptr<World> world;
    TileGrid grid;
    const Board& board() const { return *world->boards[0]; }
};

// A failed load is recorded as a test failure but does not stop the test; the grid is then left as
// default-constructed.
Saved loadSaved(const std::string& fileName) {
    Saved saved;
    saved.world = loadWorld(fileName);
    EXPECT_NE(saved.world, nullptr);
    if (saved.world) expandTiles(saved.board().tiles.data(), saved.board().tiles.size(), &saved.grid);
    return saved;
}

// Takes 0-based grid coordinates and compares them with the 1-based ones stored in elements. It
// searches indices 1 to lastStatus, so the player at index 0 is never returned. For example,
// elementAt(board, 1, 0) matches an element with x 2 and y 1. Returns the first match, or null.
const StatusElement* elementAt(const Board& board, int x, int y) {
    for (int i = 1; i <= board.info.lastStatus; ++i)
        if (board.elements[i].x == x + 1 && board.elements[i].y == y + 1) return &board.elements[i];
    return nullptr;
}

class EveryElementTest : public ::testing::Test {
protected:
    void SetUp() override {
        memdisplay::reset();
        resetCharacterPicker();
    }
    ScratchDir dir;
};

constexpr int kCurrent = 0x9E;  // foreground 14 on blue, blinking
constexpr int kDefault = -1;    // placed in the current colour whatever the flags

// menuKeys are typed after one step right. The next six fields are the template each placed
// element must carry. defaultColour is what the tile gets while default colours are on; kDefault
// means it takes the current colour.
struct Placed {
    const char* menuKeys;
    Element tile;
    int cycle, p1, p2, p3, stepX, stepY;
    int defaultColour;
};

// One per element, left to right along row 1 from column 1.
const std::vector<Placed> kPlaced = {
    {"<f2>B", Element::Bear, 3, 8, 0, 0, 0, 0, 0x06},       // Bear
    {"<f2>r", Element::Ruffian, 1, 4, 4, 0, 0, 0, 0x0D},       // Ruffian
    {"<f2>V", Element::Slime, 3, 0, 4, 0, 0, 0, kDefault},   // Slime
    {"<f2>y", Element::Shark, 3, 4, 0, 0, 0, 0, 0x07},       // Shark
    {"<f2>G", Element::SpinningGun, 2, 4, 4, 0, 0, 0, kDefault},   // Spinning gun
    {"<f2>p", Element::Pusher, 4, 0, 0, 0, 0, -1, kDefault},  // Pusher
    {"<f2>L", Element::Lion, 2, 4, 0, 0, 0, 0, 0x0C},       // Lion
    {"<f2>t", Element::Tiger, 2, 4, 4, 0, 0, 0, 0x0B},       // Tiger
    {"<f2>U", Element::Bullet, 1, 1, 0, 0, 0, -1, 0x0F},      // Bullet
    {"<f2>a", Element::Star, 1, 1, 100, 0, 0, -1, 0x0F},    // Star
    {"<f2>H", Element::Head, 2, 4, 4, 0, 0, 0, kDefault},   // Head
    {"<f2>s", Element::Segment, 2, 0, 0, 0, 0, 0, kDefault},   // Segment
    {"<f3>L", Element::BlinkWall, 1, 0, 4, 0, 0, -1, kDefault},  // Blink wall
    {"<f3>t", Element::Transporter, 2, 0, 0, 0, 0, -1, kDefault},  // Transporter
    {"<f1>u", Element::Duplicator, 15, 0, 4, 0, 0, -1, 0x0F},     // Duplicator
};

TEST_F(EveryElementTest, EachElementIsPlacedWithItsTemplateAndColour) {
    // Two full runs: the first with the editor's default colours, the second after d turns them
    // off.
    for (bool defaults : {true, false}) {
        SCOPED_TRACE(defaults ? "default colours on" : "default colours off");
        memdisplay::reset();
        // Foreground 15 -> 14, background 0 -> 1, blink on; the cursor to (0, 1).
        keys("cccccccccccccccCV<down>");
        if (!defaults) keys("d");
        for (const Placed& p : kPlaced) {
            // Each element lands one cell right of the last, so entry i sits at grid (i + 1, 1),
            // stored as (i + 2, 2).
            keys("<right>");
            keys(p.menuKeys);
        }
        keys("S");
        // Eight backspaces clear the offered name; the typed name gets .zzt appended, which the
        // load below relies on.
        keys(defaults ? "<bs><bs><bs><bs><bs><bs><bs><bs>on" : "<bs><bs><bs><bs><bs><bs><bs><bs>off");
        keys("<ret><esc><quit>");
        runExtendedEditorWithScript({});

        Saved saved = loadSaved(defaults ? "on.zzt" : "off.zzt");
        const Board& board = saved.board();
        // One status element per placement, 15 in all; an ASSERT failing here ends the whole test,
        // both passes.
        ASSERT_EQ(board.info.lastStatus, kPlaced.size());
        for (std::size_t i = 0; i < kPlaced.size(); ++i) {
            const Placed& p = kPlaced[i];
            const int x = static_cast<int>(i) + 1;
            SCOPED_TRACE(elementLabel(p.tile));
            EXPECT_EQ(saved.grid.element(x, 1), p.tile);
            // For the bear this is 0x06 with defaults on and 0x9E with them off; the slime is 0x9E
            // either way.
            const int colour = defaults && p.defaultColour != kDefault ? p.defaultColour : kCurrent;
            EXPECT_EQ(saved.grid.colour(x, 1), colour);
            // Index 0 is the player and placements append in order, so entry i is element i + 1.
            const StatusElement& element = board.elements[i + 1];
            EXPECT_EQ(element.x, x + 1);
            EXPECT_EQ(element.y, 2);
            EXPECT_EQ(element.cycle, p.cycle);
            EXPECT_EQ(element.p1, p.p1);
            EXPECT_EQ(element.p2, p.p2);
            EXPECT_EQ(element.p3, p.p3);
            EXPECT_EQ(element.stepX, p.stepX);
            EXPECT_EQ(element.stepY, p.stepY);
            EXPECT_EQ(element.opaqueA, 0xFFFFFFFFu);  // leader and follower -1
            EXPECT_EQ(element.underElement, Element::Empty);
            EXPECT_EQ(element.underColour, 0);
            EXPECT_EQ(element.codeLength, 0);
        }
    }
}

TEST_F(EveryElementTest, UnderTileIsKeptAsForAnObject) {
    // A lion on water keeps the water beneath; a tiger on a wall stands on empty in the wall's colour;
    // a bear on a bomb replaces it.
    keys("<right><f3>w<f2>l<right><f3>s<f2>T<right><f1>b<f2>b");
    keys("S<ret><esc><quit>");
    runExtendedEditorWithScript({});

    Saved saved = loadSaved("untitled.zzt");
    const Board& board = saved.board();
    // Three, though a bomb was placed before the bear: the bear's placement left no entry of the
    // bomb's.
    ASSERT_EQ(board.info.lastStatus, 3);
    const StatusElement* lion = elementAt(board, 1, 0);
    const StatusElement* tiger = elementAt(board, 2, 0);
    const StatusElement* bear = elementAt(board, 3, 0);
    ASSERT_TRUE(lion && tiger && bear);
    EXPECT_EQ(lion->underElement, Element::Water);
    EXPECT_EQ(lion->underColour, 0x9F);
    EXPECT_EQ(tiger->underElement, Element::Empty);
    EXPECT_EQ(tiger->underColour, 0x0F);
    EXPECT_EQ(bear->underElement, Element::Empty);
    EXPECT_EQ(saved.grid.element(3, 0), Element::Bear);
}

TEST_F(EveryElementTest, NothingIsPlacedAtTheLimit) {
    // 150 bombs from row 10 on: neither an empty cell nor a bomb's cell takes a lion or a duplicator.
    auto world = newWorld();
    world->boards.push_back(newBoard("Full"));
    Board& board = *world->boards[0];
    TileGrid grid;
    grid.set(0, 0, Element::Player, 0x1F);
    for (int i = 1; i <= 150; ++i) {
        // Bombs fill rows of 60: bomb 1 sits at grid (0, 10), stored as (1, 11); bomb 61 at (0,
        // 11); bomb 150 at (29, 12).
        board.elements[i] = newBombElement(1 + (i - 1) % 60, 11 + (i - 1) / 60);
        grid.set((i - 1) % 60, 10 + (i - 1) / 60, Element::Bomb, 0x0F);
    }
    board.tiles = compressTiles(grid);
    // The table is now at its limit of 150, so any placement that needs a new entry must fail.
    board.info.lastStatus = 150;
    // Writing the file must succeed, with -1 returned, before the editor can open it.
    ASSERT_EQ(saveWorld("full.zzt", *world), -1);

    // A lion and a duplicator go on empty cells of row 0, then a lion is aimed at the bomb at (1,
    // 10).
    keys("<right><f2>L<right><f1>u<alt-down><alt-down><left><f2>l");
    // The extra y accepts writing over full.zzt, which already exists.
    keys("S<ret>y<esc><quit>");
    runExtendedEditorWithScript({"full.zzt"});

    Saved saved = loadSaved("full.zzt");
    EXPECT_EQ(saved.board().info.lastStatus, 150);
    EXPECT_EQ(saved.grid.element(1, 0), Element::Empty);
    EXPECT_EQ(saved.grid.element(2, 0), Element::Empty);
    EXPECT_EQ(saved.grid.element(1, 10), Element::Bomb);
    ASSERT_NE(elementAt(saved.board(), 1, 10), nullptr);
    // Still the bomb's entry: cycle 6 rather than the lion template's 2.
    EXPECT_EQ(elementAt(saved.board(), 1, 10)->cycle, 6);
}

// Without extended mode, each <esc> closes a menu whose key placed nothing, and the duplicator
// goes down as a bare tile, adding no status element.
TEST_F(EveryElementTest, WithoutTheOptionOnlyTheSpecifiedEntriesPlace) {
    keys("<right><f2>B<esc><right><f3>l<esc><right><f1>uS<ret><esc><quit>");
    runEditorWithScript({});

    Saved saved = loadSaved("untitled.zzt");
    EXPECT_EQ(saved.grid.element(1, 0), Element::Empty);
    EXPECT_EQ(saved.grid.element(2, 0), Element::Empty);
    EXPECT_EQ(saved.grid.element(3, 0), Element::Duplicator);  // a duplicator without its element, as specified
    EXPECT_EQ(saved.board().info.lastStatus, 0);
}

}  // namespace
