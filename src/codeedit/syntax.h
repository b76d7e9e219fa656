// Colouring one line of object code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "screen/display/display.h"

// One stretch of a line in one colour: bytes [from, to).
struct ColourRun {
    std::size_t from;
    std::size_t to;
    uint8_t colour;
};

// The line split into coloured runs, left to right, together covering the whole line.
// `firstLine`: the first line of the code, where "@" starts the object's name.
std::vector<ColourRun> colourRuns(std::string_view line, bool firstLine);
// Draws the line at (x, y) in the colours of its runs.
void drawCodeLine(const DisplayMethod& display, int x, int y, std::string_view line, bool firstLine);
int isCommand(std::string_view word);
int isMessage(std::string_view word);
int isDirection(std::string_view word);
