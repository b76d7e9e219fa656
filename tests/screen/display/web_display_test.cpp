#include <gtest/gtest.h>

#include "screen/display/web_display.h"

namespace {

int cellChar(int x, int y) { return webdisplay::cells()[(y * 80 + x) * 2]; }
int cellColour(int x, int y) { return webdisplay::cells()[(y * 80 + x) * 2 + 1]; }

// The page's wait: each call stands for one round of input arriving.
int waits = 0;
void deliverTwoKeys() {
    ++waits;
    if (waits == 2) {  // the first wait brings nothing (as when the page only opened a world)
        webdisplay::pushKey(0);
        webdisplay::pushKey(72);
    }
}

TEST(WebDisplay, WritesLandInTheCellsAndNothingLeavesTheScreen) {
    webdisplay::reset();
    const DisplayMethod& display = webdisplay::method;
    EXPECT_EQ(cellChar(0, 0), ' ');
    EXPECT_EQ(cellColour(0, 0), 0);
    display.putch(5, 10, 0xDB, 0x1F);
    display.print(78, 3, 0x4E, "abc");   // runs on into the next row, as on a PC
    display.print(78, 24, 0x07, "xyz");  // stops at the end of the screen
    for (auto [x, y] : {std::pair{-1, 0}, {80, 0}, {0, 25}, {0, -1}}) {
        display.putch(x, y, 'Q', 0x0F);
        display.print(x, y, 0x0F, "Q");
    }
    display.gotoxy(12, 7);
    EXPECT_EQ(cellChar(5, 10), 0xDB);
    EXPECT_EQ(cellColour(5, 10), 0x1F);
    EXPECT_EQ(cellChar(78, 3), 'a');
    EXPECT_EQ(cellChar(0, 4), 'c');
    EXPECT_EQ(cellColour(0, 4), 0x4E);
    EXPECT_EQ(cellChar(79, 24), 'y');
    int written = 0;
    for (int i = 0; i < 2000; ++i) written += webdisplay::cells()[i * 2] == 'Q';
    EXPECT_EQ(written, 0);
    EXPECT_EQ(webdisplay::cursorX(), 12);
    EXPECT_EQ(webdisplay::cursorY(), 7);
}

TEST(WebDisplay, GetchWaitsUntilTheHostHasQueuedKeysAndCountsWhatItHandsOn) {
    webdisplay::reset();
    waits = 0;
    webdisplay::setWaitForInput(deliverTwoKeys);
    EXPECT_EQ(webdisplay::method.getch(), 0);
    EXPECT_EQ(webdisplay::method.getch(), 72);
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(webdisplay::keysTaken(), 2u);
    webdisplay::setWaitForInput(nullptr);
    EXPECT_EQ(webdisplay::method.getch(), 27);  // no host to wait on: Esc rather than a hang
}

}  // namespace
