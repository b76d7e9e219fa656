// The DOS text display over the in-memory PC: BIOS calls, video memory bytes, DOS key reads and the
// window title of a Windows 95/98 DOS box.
#include "screen/display/dos_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/display/pc_layer.h"

namespace {

namespace standin = pc::standin;
// Each test calls the entries of this one method object, so state it keeps between calls, such as
// the kind read by init and returned by dosdisplay::hostKind, carries from one call to the next
// within a test.
const DisplayMethod& dos = dosdisplay::method;

// The part of a logged interrupt that the video tests compare: the interrupt number plus AX, BX
// and CX. The defaulted == lets a whole expected sequence be checked with one EXPECT_EQ.
struct Call {
    int number;
    uint16_t ax, bx, cx;
    bool operator==(const Call&) const = default;
};

// Copies the log in call order and keeps every call, whatever its number, so an expected list must
// hold all calls since the last reset or clearCalls.
std::vector<Call> videoCalls() {
    std::vector<Call> calls;
    for (const auto& call : standin::calls()) calls.push_back({call.number, call.regs.ax, call.regs.bx, call.regs.cx});
    return calls;
}

// Text memory has 80 cells per row and two bytes per cell, the character at the even offset and
// its colour after it; cell (79, 24) is (24*80+79)*2 = 3998 and 3999, the last bytes of a
// 4000-byte screen.
uint8_t charAt(int x, int y) { return standin::videoByte((y * 80 + x) * 2); }
uint8_t colourAt(int x, int y) { return standin::videoByte((y * 80 + x) * 2 + 1); }

// standin::reset before each test clears the call log, video memory and environment, so nothing
// from an earlier test reaches the next.
class DosDisplay : public ::testing::Test {
protected:
    void SetUp() override { standin::reset(); }
};

// The order is part of the check: three calls to interrupt 0x10, first BX 0x0030 with AX 0x1201
// (350 lines, going by scanLines), then mode 3, then AX 0x0100 with cursor shape 0x0007 in CX.
TEST_F(DosDisplay, InitSelects350LinesTextModeAndBlockCursor) {
    EXPECT_STREQ(dos.name, "DOS Display Method");
    EXPECT_STREQ(dos.version, "1.0");
    EXPECT_NE(dos.init(), 0);
    EXPECT_EQ(videoCalls(),
              (std::vector<Call>{{0x10, 0x1201, 0x0030, 0}, {0x10, 0x0003, 0, 0}, {0x10, 0x0100, 0, 0x0007}}));
    EXPECT_EQ(standin::videoMode(), 3);
    EXPECT_EQ(standin::scanLines(), 350);
    EXPECT_EQ(standin::cursorShape(), 0x0007);
}

// clearCalls drops init's calls, so only end's three are compared; they have the same order as
// init's, with 0x1202 and 0x0607 giving back 400 lines and the 0x0607 shape.
TEST_F(DosDisplay, EndRestores400LinesAndUnderlineCursor) {
    dos.init();
    standin::clearCalls();
    dos.end();
    EXPECT_EQ(videoCalls(),
              (std::vector<Call>{{0x10, 0x1202, 0x0030, 0}, {0x10, 0x0003, 0, 0}, {0x10, 0x0100, 0, 0x0607}}));
    EXPECT_EQ(standin::scanLines(), 400);
    EXPECT_EQ(standin::cursorShape(), 0x0607);
}

// The cell written before end shows that the second init clears the screen: it comes back as a
// space in colour 0x07.
TEST_F(DosDisplay, InitAfterEndGivesABlankScreenIn350LinesWithBlockCursor) {
    dos.init();
    dos.putch(10, 5, 'X', 0x1E);
    dos.end();
    dos.init();
    EXPECT_EQ(charAt(10, 5), ' ');
    EXPECT_EQ(colourAt(10, 5), 0x07);
    EXPECT_EQ(standin::scanLines(), 350);
    EXPECT_EQ(standin::videoMode(), 3);
    EXPECT_EQ(standin::cursorShape(), 0x0007);
}

// Cell (79, 24) gets 0x141 and 0x18F and must hold 0x41 and 0x8F at offsets 3998 and 3999;
// faultingWrites staying 0 shows the last cell's writes stay inside video memory.
TEST_F(DosDisplay, PutchWritesCharacterThenColourAtTheCellOffset) {
    dos.init();
    dos.putch(0, 0, 0x02, 0x1F);
    dos.putch(79, 24, 0x141, 0x18F);  // only the low 8 bits count
    EXPECT_EQ(standin::videoByte(0), 0x02);
    EXPECT_EQ(standin::videoByte(1), 0x1F);
    EXPECT_EQ(standin::videoByte(3998), 0x41);
    EXPECT_EQ(standin::videoByte(3999), 0x8F);
    EXPECT_EQ(standin::faultingWrites(), 0);
}

// The cell for each character is (y*80+x)*2 plus twice its index, so "ABCDE" from (77, 3) fills 77
// to 79 and then (0, 4) and (1, 4); the cell after it keeps the cleared values.
TEST_F(DosDisplay, PrintWrapsLinearlyAndWritesNothingForEmptyText) {
    dos.init();
    dos.print(77, 3, 0x0A, "ABCDE");
    EXPECT_EQ(charAt(77, 3), 'A');
    EXPECT_EQ(charAt(79, 3), 'C');
    EXPECT_EQ(charAt(0, 4), 'D');  // past column 79 the text goes on at the start of the next row
    EXPECT_EQ(charAt(1, 4), 'E');
    EXPECT_EQ(colourAt(1, 4), 0x0A);
    EXPECT_EQ(charAt(2, 4), ' ');

    standin::clearCalls();
    dos.print(40, 10, 0x4F, "");
    EXPECT_EQ(charAt(40, 10), ' ');
    EXPECT_EQ(colourAt(40, 10), 0x07);
}

// Queued keys are read back one byte at a time through interrupt 0x21 with AH 0x07, the last call
// logged; the extended Up costs two reads, 0 and then 72.
TEST_F(DosDisplay, ExtendedKeysArriveAsZeroThenScanCode) {
    dos.init();
    standin::pressExtended(key::Up);
    standin::pressKey('H');
    EXPECT_EQ(dos.getch(), 0);
    EXPECT_EQ(dos.getch(), 72);
    EXPECT_EQ(dos.getch(), 72);  // the letter: told apart from Up only by the missing 0
    const auto& calls = standin::calls();
    EXPECT_EQ(calls.back().number, 0x21);
    EXPECT_EQ(calls.back().regs.ax >> 8, 0x07);
}

// Coordinates go to the BIOS unchanged, with AX 0x0200 and DX holding the row in the high byte and
// the column in the low: (4 << 8) | 61.
TEST_F(DosDisplay, GotoxyMovesTheBiosCursorZeroBased) {
    dos.init();
    dos.gotoxy(61, 4);
    EXPECT_EQ(standin::cursorColumn(), 61);
    EXPECT_EQ(standin::cursorRow(), 4);
    EXPECT_EQ(standin::calls().back().regs.ax, 0x0200);
    EXPECT_EQ(standin::calls().back().regs.dx, (4 << 8) | 61);
}

// Init sets hostKind from the environment: 1 when winbootdir exists with any value, 2 when OS
// equals "Windows_NT" exactly (case and spaces count), which wins over winbootdir, else 0. Only
// kind 1 makes titlebar issue a title call.
TEST_F(DosDisplay, TitleOnlyInAWindows9xDosBox) {
    const struct {
        std::vector<std::pair<std::string, std::string>> environment;
        int hostKind;
    } cases[] = {
        {{}, 0},
        {{{"winbootdir", ""}}, 1},  // any value counts
        {{{"winbootdir", "C:\\WINDOWS"}}, 1},
        {{{"OS", "Windows_NT"}}, 2},
        {{{"winbootdir", "C:\\WINDOWS"}, {"OS", "Windows_NT"}}, 2},  // NT wins
        {{{"winbootdir", "C:\\WINDOWS"}, {"OS", "windows_nt"}}, 1},  // case counts
        {{{"OS", "WINDOWS_NT"}}, 0},
        {{{"OS", "Windows_NT "}}, 0},
        {{{"OS", " Windows_NT"}}, 0},
    };
    // Each case resets first, because setEnvironment adds to what is set and init must see only
    // this case's variables.
    for (const auto& c : cases) {
        standin::reset();
        for (const auto& [name, value] : c.environment) standin::setEnvironment(name, value);
        dos.init();
        EXPECT_EQ(dosdisplay::hostKind(), c.hostKind);
        dos.titlebar("Morvane - TOWN");
        EXPECT_EQ(standin::windowTitleCalls(), c.hostKind == 1 ? 1 : 0);
        EXPECT_EQ(standin::windowTitle(), c.hostKind == 1 ? "Morvane - TOWN" : "");
    }
}

// With no reset between the inits, adding OS to the winbootdir that is still set turns kind 1 into
// 2, so the second init reads the environment again instead of keeping the old kind.
TEST_F(DosDisplay, HostKindIsSetAnewOnEveryInit) {
    standin::setEnvironment("winbootdir", "C:\\WINDOWS");
    dos.init();
    EXPECT_EQ(dosdisplay::hostKind(), 1);
    standin::setEnvironment("OS", "Windows_NT");
    dos.init();
    EXPECT_EQ(dosdisplay::hostKind(), 2);
}

// Titles of 100 and 80 characters both arrive as 79 characters; a title of exactly 79 passes
// whole.
TEST_F(DosDisplay, LongTitlesAreCutTo79Characters) {
    standin::setEnvironment("winbootdir", "C:\\WINDOWS");
    dos.init();
    const std::string hundred(100, 'T');
    dos.titlebar(hundred.c_str());
    EXPECT_EQ(standin::windowTitle(), std::string(79, 'T'));
    const std::string eighty(80, 'E');
    dos.titlebar(eighty.c_str());
    EXPECT_EQ(standin::windowTitle(), std::string(79, 'E'));
    const std::string seventyNine(79, 'N');
    dos.titlebar(seventyNine.c_str());
    EXPECT_EQ(standin::windowTitle(), seventyNine);

    // The buffer is passed as segment:offset of its linear address.
    const auto& call = standin::calls().back();
    // The call is interrupt 0x2F with AX 0x168E and DX 0. Since DI must be below 16, ES holds the
    // buffer's linear address shifted right by four and DI holds only the low four bits.
    EXPECT_EQ(call.number, 0x2F);
    EXPECT_EQ(call.regs.ax, 0x168E);
    EXPECT_EQ(call.regs.dx, 0);
    EXPECT_EQ(call.regs.es * 16u + call.regs.di, pc::transferBuffer());
    EXPECT_LT(call.regs.di, 16);
}

}  // namespace
