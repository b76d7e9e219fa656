/*
 * Implements a display method that keeps an 80x25 screen of character and colour bytes in one
 * process-wide State and plays keys from a scripted queue. Tests call reset, queue keys with
 * press, pressExtended or type, hand the method to the editor, and then read back cells, the
 * cursor, the title and the counters. Snapshot marks placed in the key queue make getch save the
 * screen at that point of the script, before the next key is handed out.
 */
#include "screen/display/memory_display.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "screen/display/cp437.h"
#include "screen/display/key_codes.h"

namespace memdisplay {
namespace {

struct State {
    // Cell y*80+x, for 25 rows of 80 columns. Only reset fills the cells with spaces, so before it
    // they hold 0.
    std::array<uint8_t, 2000> chars{};
    std::array<uint8_t, 2000> colours{};
    std::deque<int> keys;
    std::vector<Snapshot> snapshots;
    int cursorX = 0;
    int cursorY = 0;
    std::string title;
    // What memInit returns. Non-zero means success, so a State that was never set starts up.
    int initResult = 1;
    int inits = 0;
    int ends = 0;
    // Writes dropped for falling off the screen: a putch outside 0..79 by 0..24, or a linear
    // offset past 1999.
    int outOfRange = 0;
    // Counts every write that reaches writeCell, the dropped ones included. A putch that memPutch
    // rejects is counted only in outOfRange.
    long putches = 0;
};

State& state() {
    static State s;
    return s;
}

// A snapshot mark in the key script: no code a display method returns is negative.
constexpr int kSnapshotMark = -1;

// Linear addressing as on a PC text screen: a write past column 79 continues on the next row.
void writeCell(int offset, int character, int colour) {
    State& s = state();
    ++s.putches;
    // Only the linear range is checked here. A print from (75, 3) of ten characters fills cells
    // 315..324, and the last five land on row 4.
    if (offset < 0 || offset >= 2000) {
        ++s.outOfRange;
        return;
    }
    s.chars[offset] = static_cast<uint8_t>(character);
    s.colours[offset] = static_cast<uint8_t>(colour);
}

int memInit() {
    ++state().inits;
    return state().initResult;
}
void memEnd() { ++state().ends; }
void memPutch(int x, int y, int character, int colour) {
    if (x < 0 || x > 79 || y < 0 || y > 24) {
        ++state().outOfRange;
        return;
    }
    writeCell(y * 80 + x, character, colour);
}
int memGetch() {
    State& s = state();
    // Every mark queued ahead of the next key is consumed here, each taking its own snapshot, so
    // two marks in a row give two identical snapshots.
    while (!s.keys.empty() && s.keys.front() == kSnapshotMark) {
        s.keys.pop_front();
        s.snapshots.push_back(snapshot());
    }
    if (s.keys.empty()) {
        // An editor loop left waiting for input is a fault of the test script.
        std::fprintf(stderr, "memory display: getch with no scripted key left\n%s", dump().c_str());
        // Aborting turns a script that runs out of keys into a failing test with the screen
        // printed, rather than a hang.
        std::abort();
    }
    int code = s.keys.front();
    s.keys.pop_front();
    return code;
}
void memGotoxy(int x, int y) {
    state().cursorX = x;
    state().cursorY = y;
}
void memPrint(int x, int y, int colour, const char* text) {
    // Stops at the terminating NUL. The bytes go out unsigned, so CP437 codes above 127 keep their
    // value.
    for (int i = 0; text[i] != '\0'; ++i) writeCell(y * 80 + x + i, static_cast<unsigned char>(text[i]), colour);
}
void memTitlebar(const char* text) { state().title = text; }

}  // namespace

const DisplayMethod method = {nullptr,  "Memory Display", "1.0",     memInit,  memEnd,
                              memPutch, memGetch,         memGotoxy, memPrint, memTitlebar};

void reset() {
    // A fresh State resets every field, queued keys and snapshots included; the spaces are filled
    // in afterwards.
    state() = State{};
    state().chars.fill(' ');
}
void setInitResult(int result) { state().initResult = result; }

void press(int code) { state().keys.push_back(code); }
// Queues the two getch results that readKey joins into one KeyPress with afterZero set.
void pressExtended(int code) {
    state().keys.push_back(key::Prefix);
    state().keys.push_back(code);
}
void type(std::string_view text) {
    for (unsigned char c : text) state().keys.push_back(c);
}
std::size_t pendingKeys() {
    std::size_t count = 0;
    for (int code : state().keys)
        if (code != kSnapshotMark) ++count;
    return count;
}
void markSnapshot() { state().keys.push_back(kSnapshotMark); }
const std::vector<Snapshot>& snapshots() { return state().snapshots; }
Snapshot snapshot() {
    const State& s = state();
    Snapshot shot;
    // Copied out, so a Snapshot stays as it was when later writes change the screen.
    shot.chars.assign(s.chars.begin(), s.chars.end());
    shot.colours.assign(s.colours.begin(), s.colours.end());
    shot.cursorX = s.cursorX;
    shot.cursorY = s.cursorY;
    return shot;
}

uint8_t charAt(int x, int y) { return state().chars[y * 80 + x]; }
uint8_t colourAt(int x, int y) { return state().colours[y * 80 + x]; }
std::string rowBytes(int y, int fromX, int toX) {
    std::string out;
    for (int x = fromX; x <= toX; ++x) out += static_cast<char>(charAt(x, y));
    return out;
}
std::string text(int x, int y, std::size_t length) {
    std::string out;
    // Reading stops at the end of the screen, so a request that runs past cell 1999 comes back
    // shorter than `length`.
    for (std::size_t i = 0; i < length && y * 80 + x + static_cast<int>(i) < 2000; ++i)
        out += static_cast<char>(state().chars[y * 80 + x + i]);
    return out;
}
int cursorX() { return state().cursorX; }
int cursorY() { return state().cursorY; }
const std::string& title() { return state().title; }
int initCount() { return state().inits; }
int endCount() { return state().ends; }
int outOfRangeWrites() { return state().outOfRange; }
long putchCount() { return state().putches; }

std::string dump() {
    std::string out;
    for (int y = 0; y < 25; ++y) {
        // Each cell goes through the CP437 table, so a 0 byte prints as a blank and every row
        // holds 80 glyphs.
        for (int x = 0; x < 80; ++x) appendCp437AsUtf8(out, charAt(x, y));
        out += '\n';
    }
    return out;
}

std::string colourDump() {
    std::string out;
    // Room for two hex digits and the terminating NUL.
    char hex[4];
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 80; ++x) {
            std::snprintf(hex, sizeof hex, "%02X", colourAt(x, y));
            out += hex;
        }
        out += '\n';
    }
    return out;
}

}  // namespace memdisplay
