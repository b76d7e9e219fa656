// An in-memory display method for tests: a cell buffer and a script of key codes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/display/display.h"

namespace memdisplay {

extern const DisplayMethod method;  // name "Memory Display", version "1.0"

void reset();  // blank cells (space, colour 0), empty key script, counters 0, init succeeds
void setInitResult(int result);

// The screen as it stood at one moment.
struct Snapshot {
    std::string chars;    // 2000 CP437 bytes, row by row
    std::string colours;  // 2000 attribute bytes
    int cursorX = 0;
    int cursorY = 0;

    bool taken() const { return !chars.empty(); }
    uint8_t charAt(int x, int y) const { return static_cast<uint8_t>(chars[y * 80 + x]); }
    uint8_t colourAt(int x, int y) const { return static_cast<uint8_t>(colours[y * 80 + x]); }
    std::string text(int x, int y, std::size_t length) const { return chars.substr(y * 80 + x, length); }
};

void press(int code);              // one getch result
void pressExtended(int code);      // 0, then code
void type(std::string_view text);  // one getch result per byte
std::size_t pendingKeys();         // scripted keys not read yet (snapshot marks not counted)
// The screen is kept (see snapshots()) when the editor asks for the key scripted after this mark.
void markSnapshot();
const std::vector<Snapshot>& snapshots();  // taken since reset, in script order
Snapshot snapshot();                       // the screen as it stands now

uint8_t charAt(int x, int y);
uint8_t colourAt(int x, int y);
std::string rowBytes(int y, int fromX = 0, int toX = 79);  // raw CP437 bytes of a row
std::string text(int x, int y, std::size_t length);        // raw CP437 bytes from (x, y)
int cursorX();
int cursorY();
const std::string& title();
int initCount();
int endCount();
int outOfRangeWrites();
long putchCount();

std::string dump();        // 25 UTF-8 lines, trailing blanks kept
std::string colourDump();  // 25 lines of 80 two-digit hex colour bytes

}  // namespace memdisplay
