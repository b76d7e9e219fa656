#include "screen/display/web_display.h"

#include <array>
#include <deque>

namespace webdisplay {
namespace {

struct State {
    std::array<uint8_t, kColumns * kRows * 2> cells{};
    std::deque<int> keys;
    unsigned long taken = 0;
    int cursorX = 0;
    int cursorY = 0;
    void (*wait)() = nullptr;
};

State& state() {
    static State s = [] {
        State fresh;
        for (std::size_t i = 0; i < fresh.cells.size(); i += 2) fresh.cells[i] = ' ';
        return fresh;
    }();
    return s;
}

// Linear addressing as on a PC text screen: a write past column 79 continues on the next row, and
// nothing is written outside the screen.
void writeCell(int offset, int character, int colour) {
    if (offset < 0 || offset >= kColumns * kRows) return;
    state().cells[offset * 2] = static_cast<uint8_t>(character);
    state().cells[offset * 2 + 1] = static_cast<uint8_t>(colour);
}

int webInit() { return 1; }
// The page stays as it is: R and Quit end the display and what follows is the host's to show.
void webEnd() {}
void webPutch(int x, int y, int character, int colour) {
    if (x < 0 || x >= kColumns || y < 0 || y >= kRows) return;
    writeCell(y * kColumns + x, character, colour);
}
int webGetch() {
    State& s = state();
    while (s.keys.empty()) {
        if (s.wait == nullptr) return 27;
        s.wait();
    }
    int code = s.keys.front();
    s.keys.pop_front();
    ++s.taken;
    return code;
}
void webGotoxy(int x, int y) {
    state().cursorX = x;
    state().cursorY = y;
}
void webPrint(int x, int y, int colour, const char* text) {
    if (x < 0 || x >= kColumns || y < 0 || y >= kRows) return;
    for (int i = 0; text[i] != '\0'; ++i) writeCell(y * kColumns + x + i, static_cast<unsigned char>(text[i]), colour);
}
// The page's title is its own.
void webTitlebar(const char*) {}

}  // namespace

const DisplayMethod method = {nullptr,  "Web Display", "1.0",     webInit,  webEnd,
                              webPutch, webGetch,      webGotoxy, webPrint, webTitlebar};

const uint8_t* cells() { return state().cells.data(); }
int cursorX() { return state().cursorX; }
int cursorY() { return state().cursorY; }
void pushKey(int code) { state().keys.push_back(code); }
std::size_t pendingKeys() { return state().keys.size(); }
unsigned long keysTaken() { return state().taken; }
void setWaitForInput(void (*wait)()) { state().wait = wait; }

void reset() {
    void (*wait)() = state().wait;
    state() = State{};
    for (std::size_t i = 0; i < state().cells.size(); i += 2) state().cells[i] = ' ';
    state().wait = wait;
}

}  // namespace webdisplay
