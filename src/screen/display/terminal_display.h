// The display method of Unix terminals (Linux console, xterm and its kin, tmux, screen, SSH),
// drawn through ncursesw: 80x25 code page 437 cells, CGA colours, PC key codes.
#pragma once

#include <string>

#include "screen/display/display.h"

namespace termdisplay {

extern const DisplayMethod method;  // name "Terminal Display Method", version "1.0"

// The terminal colour number nearest to a CGA colour (0-15) for a terminal of `colours` colours:
// the xterm 256-colour entries, 0xRRGGBB under a direct-colour terminal, ANSI numbers otherwise
// (8-colour terminals get the colour mod 8 and show the bright half in bold).
int terminalColour(int cga, int colours);

// The colour pair of a (background 0-7, foreground 0-15) cell for a terminal with `colours` colours
// and `pairs` pairs, or -1 when the terminal has too few pairs for this program.
int colourPair(int background, int foreground, int colours, int pairs);

// The window title bytes for a world text: code page 437 converted to UTF-8, control codes dropped.
std::string titleText(const char* text);

}  // namespace termdisplay
