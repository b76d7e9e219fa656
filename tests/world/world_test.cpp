/*
 * Checks the in-memory world model: board lookup, the defaults of a fresh world, board and
 * element, the world-name helpers and how codeSource follows a code binding. Each test builds its
 * values through the constructors and then reads their fields directly.
 */
#include "world/world.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/fixtures.h"
#include "world/tiles.h"

namespace {

TEST(FindBoard, NamesOnlyBoardsTheWorldHolds) {
    auto world = newWorld();
    world->boards.push_back(newBoard("zero"));
    // Slot 1 exists in the vector but holds null, so findBoard must return null for it as it does
    // for negative and past-end indices.
    world->boards.push_back(nullptr);
    EXPECT_EQ(findBoard(*world, 0), world->boards[0].get());
    for (int index : {-1, 1, 2, 65535}) EXPECT_EQ(findBoard(*world, index), nullptr) << index;
}

TEST(NewWorld, HoldsTheFreshHeaderAndOneBoardWithThePlayer) {
    auto world = newWorld();
    EXPECT_EQ(world->header.worldType, -1);
    EXPECT_EQ(world->header.lastBoard, 0);
    EXPECT_EQ(world->header.stateWord, 100);
    EXPECT_EQ(world->header.nameLength, 8);
    EXPECT_EQ(worldName(world->header), "UNTITLED");
    // newWorld creates no boards; the caller pushes them.
    EXPECT_TRUE(world->boards.empty());

    world->boards.push_back(newBoard("Morvane World"));
    const Board& board = *world->boards[0];
    EXPECT_EQ(board.title, "Morvane World");
    EXPECT_EQ(board.info.infoBytes[0], 255);
    EXPECT_EQ(board.info.lastStatus, 0);
    const StatusElement& player = board.elements[0];
    EXPECT_EQ(player.x, 1);
    EXPECT_EQ(player.y, 1);
    EXPECT_EQ(player.cycle, 1);
    EXPECT_EQ(player.opaqueA, 0xFFFFFFFFu);
    EXPECT_EQ(player.codeLength, 0);

    TileGrid grid;
    // The new board's tiles expand to the player at cell 0 with colour 0x1F and every other cell
    // empty with colour 0.
    expandTiles(board.tiles.data(), board.tiles.size(), &grid);
    EXPECT_EQ(grid.element(0, 0), Element::Player);
    EXPECT_EQ(grid.colour(0, 0), 0x1F);
    for (int n = 1; n < kBoardCells; ++n) {
        ASSERT_EQ(grid.element(n % 60, n / 60), Element::Empty) << n;
        ASSERT_EQ(grid.colour(n % 60, n / 60), 0) << n;
    }

    // freeWorld takes the pointer itself and leaves it null.
    freeWorld(world);
    EXPECT_EQ(world, nullptr);
}

TEST(NewBoard, KeepsItsOwnCopyOfTheTitle) {
    std::string title = "Cave";
    auto board = newBoard(title);
    // Changing or clearing the caller's string after the call leaves the board's title as it was.
    title[0] = 'X';
    title.clear();
    EXPECT_EQ(board->title, "Cave");
}

TEST(ElementConstructors, SetTheirOwnFieldsAndTheCommonDefaults) {
    struct Case {
        StatusElement element;
        int cycle, p1, p3;
        Element underElement;
        int underColour;
    };
    // Each row holds one constructor's own cycle, p1, p3 and under values; the loop checks the
    // fields that all four share.
    const Case cases[] = {
        {newObjectElement(5, 6, 2, Element::Water, 0x9F), 3, 2, 0, Element::Water, 0x9F},
        {newConveyorElement(5, 6), 3, 0, 0, Element::Empty, 7},
        {newPassageElement(5, 6, 12), 0, 0, 12, Element::Empty, 7},
        {newBombElement(5, 6), 6, 0, 0, Element::Empty, 7},
    };
    for (const Case& c : cases) {
        const StatusElement& e = c.element;
        EXPECT_EQ(e.x, 5);
        EXPECT_EQ(e.y, 6);
        EXPECT_EQ(e.cycle, c.cycle);
        EXPECT_EQ(e.p1, c.p1);
        EXPECT_EQ(e.p3, c.p3);
        EXPECT_EQ(e.underElement, c.underElement);
        EXPECT_EQ(e.underColour, c.underColour);
        EXPECT_EQ(e.stepX, 0);
        EXPECT_EQ(e.stepY, 0);
        EXPECT_EQ(e.p2, 0);
        EXPECT_EQ(e.opaqueA, 0xFFFFFFFFu);
        EXPECT_EQ(e.opaqueB, 0u);
        EXPECT_EQ(e.opaqueC, 0);
        EXPECT_EQ(e.codeLength, 0);
        EXPECT_TRUE(e.code.empty());
        EXPECT_EQ(e.filler, (std::array<uint8_t, 8>{}));
    }
}

TEST(WorldName, IsCutToEightButTheStoredNameStaysAsRead) {
    WorldHeader header;
    const char stored[] = "ADVENTURES12";
    std::memcpy(header.name.data(), stored, 12);
    header.nameLength = 12;
    // worldName stops at 8 characters even when nameLength says 12, and nameLength is left as
    // read.
    EXPECT_EQ(worldName(header), "ADVENTUR");
    EXPECT_EQ(header.nameLength, 12);

    header.nameLength = 255;  // a length past the field reads no further than 8 either
    EXPECT_EQ(worldName(header), "ADVENTUR");

    setWorldName(header, "TOWN");
    EXPECT_EQ(header.nameLength, 4);
    EXPECT_EQ(worldName(header), "TOWN");
    // setWorldName puts a zero byte right after the name.
    EXPECT_EQ(header.name[4], 0);

    setWorldName(header, std::string(30, 'n'));
    // Longer names are cut to 20, the size of the name field.
    EXPECT_EQ(header.nameLength, 20);
}

TEST(CodeSource, FollowsABindingOneStepOnly) {
    auto board = newBoard("");
    auto withCode = [](const char* text) { return objectWithCode(text, newObjectElement(2, 2, 1, Element::Empty, 0)); };
    auto bound = [](int k) { return boundTo(k, newObjectElement(3, 3, 1, Element::Empty, 0)); };
    board->elements[1] = withCode("@one");
    board->elements[2] = bound(1);  // runs element 1's code
    // codeSource follows only one step, so a binding to a bound element gives no code.
    board->elements[3] = bound(2);  // bound to a bound element: no code
    board->elements[4] = bound(4);  // bound to itself
    board->elements[5] = bound(9);  // past lastStatus
    board->elements[6] = bound(7);  // to an element without code
    board->elements[7] = newBombElement(4, 4);
    board->info.lastStatus = 7;
    board->elements[9] = withCode("@stale");  // beyond lastStatus, so not part of the board

    const Board& view = *board;
    struct Case {
        int index;
        const StatusElement* expected;
    };
    const Case cases[] = {
        {0, nullptr}, {1, &view.elements[1]}, {2, &view.elements[1]}, {3, nullptr}, {4, nullptr},
        {5, nullptr}, {6, nullptr},           {7, nullptr},           {8, nullptr}, {-1, nullptr},
    };
    for (const Case& c : cases) {
        // Both the const view and the mutable board must resolve each index to the same element,
        // or to null.
        EXPECT_EQ(codeSource(view, c.index), c.expected) << c.index;
        EXPECT_EQ(codeSource(*board, c.index), c.expected) << c.index;
    }
}

}  // namespace
