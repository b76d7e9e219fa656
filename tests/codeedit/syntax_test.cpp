#include "codeedit/syntax.h"

#include <gtest/gtest.h>

#include "screen/display/memory_display.h"

namespace {

// One letter a cell: Y yellow 0e, G green 02, M light magenta 0d, w light grey 07, R light red 0c,
// r red 04, W white 0f, m magenta 05, C light cyan 0b, B light blue 09, L light green 0a.
int colourOf(char letter) {
    switch (letter) {
    case 'Y': return 0x0e;
    case 'G': return 0x02;
    case 'M': return 0x0d;
    case 'w': return 0x07;
    case 'R': return 0x0c;
    case 'r': return 0x04;
    case 'W': return 0x0f;
    case 'm': return 0x05;
    case 'C': return 0x0b;
    case 'B': return 0x09;
    case 'L': return 0x0a;
    }
    return -1;
}

struct ColourCase {
    std::string line;
    bool firstLine;
    std::string colours;  // one letter per character; shorter when drawing stops early
};

const ColourCase colourCases[] = {
    {"#become x", false, "YGGGGGGww"},
    {"#BECOME", false, "YGGGGGG"},
    {"#mylabel", false, "YMMMMMMM"},
    {"#end", false, "YGGG"},
    {":touch", false, "YRRRRR"},
    {":Touch", false, "YRRRRR"},
    {":touch ", false, "Yrrrrrr"},
    {":start'note", false, "YrrrrrCCCCC"},
    {"/n/s?e", false, "YWYWYW"},
    {"/north 'go", false, "YwwwwwwCCC"},
    {"?cw n", false, "YWWWW"},
    {"?cw", false, "Yww"},
    {"/ccw east", false, "YWWWWWWWW"},
    {"/rndp cw s", false, "YWWWWWWWWW"},
    {"/opp", false, "Ywww"},
    {"/x/seek", false, "YwYWWWW"},
    {"!a;Yes", false, "YMYmmm"},
    {"!a", false, "YM"},
    {"!go;Run'away", false, "YMMYmmmCCCCC"},
    {"@Name", true, "YBBBB"},
    {"@Name", false, "LLLLL"},
    {"  'note", false, "CCCCCCC"},
    {"  text", false, "LLLLLL"},
    {"'comment", false, "CCCCCCCC"},
    {"$Title", false, "YWWWWW"},
    {"Hello there", false, "LLLLLLLLLLL"},
    {"~", false, "L"},
    {"", false, ""},
};

}  // namespace

TEST(Syntax, EachKindOfLineGetsItsColours) {
    for (const ColourCase& c : colourCases) {
        SCOPED_TRACE("line \"" + c.line + "\"");
        memdisplay::reset();
        drawCodeLine(memdisplay::method, 9, 13, c.line, c.firstLine);
        for (std::size_t i = 0; i < c.colours.size(); ++i) {
            int x = 9 + static_cast<int>(i);
            EXPECT_EQ(memdisplay::charAt(x, 13), static_cast<uint8_t>(c.line[i])) << "cell " << i;
            EXPECT_EQ(memdisplay::colourAt(x, 13), colourOf(c.colours[i])) << "cell " << i;
        }
        // Nothing is written beyond what the rules draw.
        for (int x = 9 + static_cast<int>(c.colours.size()); x < 80; ++x)
            EXPECT_EQ(memdisplay::colourAt(x, 13), 0) << "cell " << x - 9;
    }
}

TEST(Syntax, RunsCoverTheLineInOrderWithTheDrawnColours) {
    for (const ColourCase& c : colourCases) {
        SCOPED_TRACE("line \"" + c.line + "\"");
        std::size_t next = 0;
        for (const ColourRun& run : colourRuns(c.line, c.firstLine)) {
            EXPECT_EQ(run.from, next);
            EXPECT_LT(run.from, run.to);
            for (std::size_t i = run.from; i < run.to && i < c.colours.size(); ++i)
                EXPECT_EQ(run.colour, colourOf(c.colours[i])) << "cell " << i;
            next = run.to;
        }
        EXPECT_EQ(next, c.line.size());
    }
}

TEST(Syntax, AByteZeroIsDrawnAsCharacterZero) {
    memdisplay::reset();
    drawCodeLine(memdisplay::method, 0, 0, std::string("a\0b", 3), false);
    EXPECT_EQ(memdisplay::charAt(1, 0), 0);
    EXPECT_EQ(memdisplay::colourAt(1, 0), 0x0a);
    EXPECT_EQ(memdisplay::charAt(2, 0), 'b');
}

TEST(Syntax, KeywordTests) {
    EXPECT_EQ(isCommand("throwstar"), 1);
    EXPECT_EQ(isCommand("ThrowStar"), 1);
    EXPECT_EQ(isCommand("go "), 0);  // not trimmed
    EXPECT_EQ(isCommand("throwstarxx"), 0);
    EXPECT_EQ(isCommand("becomexxxxxxx"), 0);  // only the first 11 characters count, and they differ
    EXPECT_EQ(isMessage("ENERGIZE"), 1);
    EXPECT_EQ(isMessage("walk"), 0);

    EXPECT_EQ(isDirection("rndne"), 1);
    EXPECT_EQ(isDirection("IDLE"), 1);
    EXPECT_EQ(isDirection("cw  opp n"), 1);  // modifiers stack, spaces between are skipped
    EXPECT_EQ(isDirection("cw "), 0);
    EXPECT_EQ(isDirection("cw cw cw cw n"), 0);  // the step falls past the 11 characters looked at
    EXPECT_EQ(isDirection("northeast"), 0);
}
