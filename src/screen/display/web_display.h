// The display method of the web page: the 80x25 cells live in memory for the page to paint, and keys come
// from a queue the page fills. When the editor asks for a key and none is queued, the method calls the
// host's wait function, which paints the screen and returns once input has come.
#pragma once

#include <cstddef>
#include <cstdint>

#include "screen/display/display.h"

namespace webdisplay {

extern const DisplayMethod method;  // name "Web Display", version "1.0"

constexpr int kColumns = 80;
constexpr int kRows = 25;

// The screen as character and colour pairs, row by row: 2,000 pairs, 4,000 bytes.
const uint8_t* cells();
int cursorX();
int cursorY();

// Queues one getch result: a character code, or 0 and then an extended code as two results.
void pushKey(int code);
std::size_t pendingKeys();
// Keys handed to the editor since start; a host tells by it whether the editor has read on.
unsigned long keysTaken();

// Called by getch while no key is queued. It may return with the queue still empty (after doing
// something of its own); getch then calls it again. Without one, getch returns Esc rather than block.
void setWaitForInput(void (*wait)());

// Blank cells (space on black), empty queue, cursor at the origin.
void reset();

}  // namespace webdisplay
