// The colour chooser: the 16 foregrounds across and the 8 backgrounds down, each sample drawn in its
// colour, with the chosen numbers printed under them for terminals that show only 8 colours.
#pragma once

#include <string>

#include "screen/display/display.h"

// Opens on `colour` (background * 16 + foreground, plus 128 for blink). The arrows move, V turns
// blink on or off, Enter chooses (true, `colour` set) and Esc cancels (false, `colour` untouched).
bool chooseColour(int& colour, const DisplayMethod& display);

// A colour's numbers as the chooser prints them: "Fg 14 Bg 1 Blink", "Fg 15 Bg 0".
std::string colourNumbers(int colour);
