/*
 * Tests how board cells are drawn and named. tileCharacter and tileColour are checked on every
 * element code, on the under-colour, direction, object and text rules, and on a missing element.
 * lineCharacter is checked on its joins to neighbours and to the border, and the element table on
 * its labels, in-text names and object-language words. Each table-driven test uses SCOPED_TRACE so
 * a failing row names its case.
 */
#include "world/elements.h"

#include <gtest/gtest.h>

#include <vector>

#include "world/tiles.h"

namespace {

// The two colour bytes differ in both halves so the checks show which half comes from which byte:
// a tile on water combines background 0x90 from 0x9F with foreground 0x0A from 0x5A into 0x9A.
constexpr int kColourByte = 0x5A;
constexpr int kUnderColour = 0x9F;

// An element standing on water, facing up, with p1 'A'.
StatusElement standingOnWater() {
    StatusElement element;
    element.stepX = 0;
    element.stepY = -1;
    element.p1 = 'A';
    element.underElement = Element::Water;
    element.underColour = kUnderColour;
    return element;
}

// Any byte a file may hold in a cell, named or not.
Element byCode(int code) { return elementFromByte(static_cast<uint8_t>(code)); }

struct Appearance {
    int code;
    int character;
    int colour;
};

// Codes 47 to 53 and 55 to 61 draw the colour byte 0x5A as their character, in a white-foreground
// colour set by the code, not by the colour byte; codes 2, 3, 33, 43, 46 and 54 draw '?' on 0xCC
// like unknown codes.
TEST(TileAppearance, EveryKnownCodeDrawnOverWater) {
    // Fixed-colour kinds ignore the colour byte, tile kinds keep it, under kinds take the water's background.
    const std::vector<Appearance> cases = {
        {0, 32, 0x07},    {1, 69, 0x4C},    {2, 63, 0xCC},    {3, 63, 0xCC},    {4, 2, 0x1F},     {5, 132, 0x5A},
        {6, 157, 0x5A},   {7, 4, 0x5A},     {8, 12, 0x5A},    {9, 10, 0x5A},    {10, 232, 0x9A},  {11, 240, 0x5A},
        {12, 250, 0x9A},  {13, 11, 0x9A},   {14, 127, 0x5A},  {15, 42, 0x9A},   {16, 179, 0x5A},  {17, 92, 0x5A},
        {18, 248, 0x9A},  {19, 176, 0x5A},  {20, 176, 0x5A},  {21, 219, 0x5A},  {22, 178, 0x5A},  {23, 177, 0x5A},
        {24, 254, 0x5A},  {25, 18, 0x5A},   {26, 29, 0x5A},   {27, 178, 0x5A},  {28, 176, 0x5A},  {29, 206, 0x9A},
        {30, 94, 0x9A},   {31, 206, 0x5A},  {32, 42, 0x5A},   {33, 63, 0xCC},   {34, 153, 0x9A},  {35, 5, 0x9A},
        {36, 'A', 0x9A},  {37, 42, 0x9A},   {38, 94, 0x9A},   {39, 24, 0x9A},   {40, 30, 0x9A},   {41, 234, 0x9A},
        {42, 227, 0x9A},  {43, 63, 0xCC},   {44, 233, 0x9A},  {45, 79, 0x9A},   {46, 63, 0xCC},   {47, 0x5A, 0x1F},
        {48, 0x5A, 0x2F}, {49, 0x5A, 0x3F}, {50, 0x5A, 0x4F}, {51, 0x5A, 0x5F}, {52, 0x5A, 0x6F}, {53, 0x5A, 0x0F},
        {54, 63, 0xCC},   {55, 0x5A, 0x9F}, {56, 0x5A, 0xAF}, {57, 0x5A, 0xBF}, {58, 0x5A, 0xCF}, {59, 0x5A, 0xDF},
        {60, 0x5A, 0xEF}, {61, 0x5A, 0xFF},
    };
    // The table lists codes 0 to 61 in order, one row each, so 62 rows cover them all.
    ASSERT_EQ(cases.size(), 62u);
    const StatusElement element = standingOnWater();
    for (const Appearance& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(tileCharacter(byCode(c.code), kColourByte, &element, nullptr, 0, 0), c.character);
        EXPECT_EQ(tileColour(byCode(c.code), kColourByte, &element), c.colour);
    }
}

TEST(TileAppearance, CodesWithoutKindShowQuestionMark) {
    const StatusElement element = standingOnWater();
    // Every code from 62 to 255 draws '?' on 0xCC, whatever the colour byte.
    for (int code = 62; code <= 255; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(tileCharacter(byCode(code), 0x1F, &element, nullptr, 0, 0), '?');
        EXPECT_EQ(tileColour(byCode(code), 0x1F, &element), 0xCC);
    }
}

TEST(TileAppearance, UnderRuleTakesBackgroundOnlyWhenStandingOnSomething) {
    struct Case {
        Element tile;
        int colour;
        Element underElement;
        int underColour;
        int expected;
    };
    // The expected colour is the under colour's high half with the tile's low half: 0x8E on 0x1F
    // gives 0x1E, so the tile's own blink bit is dropped.
    const std::vector<Case> cases = {
        {Element::Lion, 0x0E, Element::Water, 0x9F, 0x9E},     // lion on water
        {Element::Lion, 0x0E, Element::Empty, 0x9F, 0x0E},     // nothing beneath: own colour
        {Element::Head, 0x0E, Element::Water, 0x9F, 0x9E},     // centipede head
        {Element::Segment, 0x8E, Element::Water, 0x1F, 0x1E},  // its own blink bit gives way to the tile beneath
        {Element::Passage, 0x0E, Element::Water, 0x9F, 0x0E},  // a passage keeps its own colour
        {Element::Player, 0x0E, Element::Water, 0x9F, 0x1F},   // so does the player, fixed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(elementLabel(c.tile));
        StatusElement element;
        element.underElement = c.underElement;
        element.underColour = static_cast<uint8_t>(c.underColour);
        EXPECT_EQ(tileColour(c.tile, c.colour, &element), c.expected);
    }
}

TEST(TileAppearance, DirectionRuleTestsStepXFirst) {
    struct Case {
        int stepX;
        int stepY;
        int transporter;
        int pusher;
    };
    // Only a stepX of exactly -1 or 1 picks a side; otherwise a stepY of -1 means up, and anything
    // else, even 0,0 or -2,0, means down.
    const std::vector<Case> cases = {
        {-1, 1, '<', 17}, {1, -1, '>', 16}, {0, -1, '^', 30}, {2, -1, '^', 30},
        {0, 1, 'v', 31},  {0, 0, 'v', 31},  {-2, 0, 'v', 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stepX << "," << c.stepY);
        StatusElement element;
        element.stepX = static_cast<int16_t>(c.stepX);
        element.stepY = static_cast<int16_t>(c.stepY);
        EXPECT_EQ(tileCharacter(Element::Transporter, 0x0F, &element, nullptr, 0, 0), c.transporter);
        EXPECT_EQ(tileCharacter(Element::Pusher, 0x0F, &element, nullptr, 0, 0), c.pusher);
    }
}

TEST(TileAppearance, ObjectShowsItsP1EvenZero) {
    StatusElement element;
    element.p1 = 0;
    // A p1 of 0 is drawn as character 0; no other character replaces it.
    EXPECT_EQ(tileCharacter(Element::Object, 0x0F, &element, nullptr, 0, 0), 0);
    element.p1 = 255;
    EXPECT_EQ(tileCharacter(Element::Object, 0x0F, &element, nullptr, 0, 0), 255);
}

// With no element the rules act as if every field were zero: the object draws 0, and a direction
// of 0,0 means down.
TEST(TileAppearance, MissingElementReadsAsAllZero) {
    EXPECT_EQ(tileCharacter(Element::Object, 0x0F, nullptr, nullptr, 0, 0), 0);
    EXPECT_EQ(tileCharacter(Element::Transporter, 0x0F, nullptr, nullptr, 0, 0), 'v');
    EXPECT_EQ(tileCharacter(Element::Pusher, 0x0F, nullptr, nullptr, 0, 0), 31);
    for (Element tile : {Element::Scroll, Element::Duplicator, Element::Bomb, Element::Star, Element::Bullet,
                         Element::BlinkWall, Element::Transporter, Element::Bear, Element::Ruffian, Element::Object,
                         Element::Slime, Element::Shark, Element::SpinningGun, Element::Pusher, Element::Lion,
                         Element::Tiger, Element::Head, Element::Segment}) {
        SCOPED_TRACE(elementLabel(tile));
        // With no element the under rule never applies, so the colour byte comes back whole, blink
        // bit 0x80 included.
        EXPECT_EQ(tileColour(tile, 0x8E, nullptr), 0x8E);
    }
}

TEST(TileAppearance, TextCarriesItsCharacterInTheColourByte) {
    EXPECT_EQ(tileCharacter(Element::TextRed, 65, nullptr, nullptr, 0, 0), 'A');
    EXPECT_EQ(tileColour(Element::TextRed, 65, nullptr), 0x4F);
    // Code 61 has no named kind here; it still draws its colour byte, 0.
    EXPECT_EQ(tileCharacter(byCode(61), 0, nullptr, nullptr, 0, 0), 0);  // past the named text kinds
    EXPECT_EQ(tileCharacter(Element::TextBlue, 255, nullptr, nullptr, 0, 0), 255);
}

// A grid holding Line tiles at the given cells, each in a different colour (colour must not matter).
TileGrid lines(const std::vector<std::pair<int, int>>& cells) {
    TileGrid grid;
    int colour = 0;
    for (auto [x, y] : cells) grid.set(x, y, Element::Line, colour++);
    return grid;
}

TEST(LineJoins, NeighbourMaskInTheMiddle) {
    struct Case {
        std::vector<std::pair<int, int>> neighbours;
        int expected;
    };
    // The rows follow a 4-bit mask of north 1, south 2, west 4 and east 8: north with east is 9,
    // the tenth row, giving 200.
    const std::vector<Case> cases = {
        {{}, 249},
        {{{10, 9}}, 208},
        {{{10, 11}}, 210},
        {{{10, 9}, {10, 11}}, 186},
        {{{9, 10}}, 181},
        {{{10, 9}, {9, 10}}, 188},
        {{{10, 11}, {9, 10}}, 187},
        {{{10, 9}, {10, 11}, {9, 10}}, 185},
        {{{11, 10}}, 198},
        {{{10, 9}, {11, 10}}, 200},
        {{{10, 11}, {11, 10}}, 201},
        {{{10, 9}, {10, 11}, {11, 10}}, 204},
        {{{9, 10}, {11, 10}}, 205},
        {{{10, 9}, {9, 10}, {11, 10}}, 202},
        {{{10, 11}, {9, 10}, {11, 10}}, 203},
        {{{10, 9}, {10, 11}, {9, 10}, {11, 10}}, 206},
        // Diagonals do not join.
        {{{9, 9}, {11, 11}, {9, 11}, {11, 9}}, 249},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        auto cells = c.neighbours;
        // The centre cell (10, 10) is added to each case's neighbours before the grid is built.
        cells.push_back({10, 10});
        const TileGrid grid = lines(cells);
        EXPECT_EQ(lineCharacter(grid, 10, 10), c.expected);
        // Drawing a Line through tileCharacter with the grid must give the same character as
        // lineCharacter.
        EXPECT_EQ(tileCharacter(Element::Line, 0x0F, nullptr, &grid, 10, 10), c.expected);
    }
}

TEST(LineJoins, BorderJoinsOnEverySide) {
    // Beyond the border counts as a joined line on that side: (0, 0) joins north and west, 188,
    // and (59, 24) joins south and east, 201.
    const TileGrid grid = lines({{0, 0}, {59, 24}, {30, 0}, {0, 12}, {59, 12}, {30, 24}});
    EXPECT_EQ(lineCharacter(grid, 0, 0), 188);
    EXPECT_EQ(lineCharacter(grid, 59, 24), 201);
    EXPECT_EQ(lineCharacter(grid, 30, 0), 208);
    EXPECT_EQ(lineCharacter(grid, 0, 12), 181);
    EXPECT_EQ(lineCharacter(grid, 59, 12), 198);
    EXPECT_EQ(lineCharacter(grid, 30, 24), 210);
}

TEST(LineJoins, OnlyLineTilesJoin) {
    TileGrid grid;
    // Every cell is Solid, so each neighbour of the Line is filled but none of them is a Line.
    for (int x = 0; x < kBoardWidth; ++x)
        for (int y = 0; y < kBoardHeight; ++y) grid.set(x, y, Element::Solid, 0x0F);
    grid.set(10, 10, Element::Line, 0x0F);
    EXPECT_EQ(lineCharacter(grid, 10, 10), 249);
}

TEST(LineJoins, FullBoardOfLinesIsAllCrossings) {
    TileGrid grid;
    for (int x = 0; x < kBoardWidth; ++x)
        for (int y = 0; y < kBoardHeight; ++y) grid.set(x, y, Element::Line, x + y);
    for (int x = 0; x < kBoardWidth; ++x)
        for (int y = 0; y < kBoardHeight; ++y) ASSERT_EQ(lineCharacter(grid, x, y), 206) << x << "," << y;
}

TEST(LineJoins, WithoutGridOrOffTheBoardShowsCrossing) {
    const TileGrid grid;
    // With no grid a Line draws the crossing 206, as does any cell off the board, past either
    // edge.
    EXPECT_EQ(tileCharacter(Element::Line, 0x0F, nullptr, nullptr, 10, 10), 206);
    EXPECT_EQ(lineCharacter(grid, -1, 0), 206);
    EXPECT_EQ(lineCharacter(grid, 60, 24), 206);
    EXPECT_EQ(lineCharacter(grid, 0, 25), 206);
}

TEST(ElementTable, NamesLabelsAndTheObjectLanguagesWordsComeFromOneRow) {
    struct Case {
        Element element;
        const char* label;
        const char* inText;
        const char* word;  // null: the language has none
    };
    const Case cases[] = {
        {Element::SliderNS, "Slider NS", "slider ns", "sliderns"},
        {Element::SpinningGun, "Spinning gun", "spinning gun", "spinninggun"},
        {Element::Monitor, "Monitor", "monitor", "monitor"},
        {Element::BoardEdge, "Board edge", "board edge", nullptr},
        {Element::TextBlue, "Blue text", "blue text", nullptr},
        {elementFromByte(46), "Element 46", "element 46", nullptr},
        {elementFromByte(200), "Element 200", "element 200", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(elementLabel(c.element), c.label);
        EXPECT_EQ(elementInText(c.element), c.inText);
        if (c.word == nullptr) {
            EXPECT_EQ(elementWord(c.element), nullptr);
        } else {
            EXPECT_STREQ(elementWord(c.element), c.word);
            // For each element that has a word, elementForWord must map that word back to the
            // element.
            EXPECT_EQ(elementForWord(c.word), c.element);
        }
    }
    // Only lower-case words match, and a word that no element has, such as "blinkray", gives
    // nullopt.
    EXPECT_EQ(elementForWord("Lion"), std::nullopt) << "words are matched as the checker lowers them";
    EXPECT_EQ(elementForWord("blinkray"), std::nullopt);
}

}  // namespace
