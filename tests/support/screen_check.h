// Whole-screen expectations: the 80x25 text as UTF-8 rows, and the colours one letter a cell.
//
//   expectScreen(shot,
//                {"╔═══ ...", ...},            // 25 rows; trailing blanks may be left off
//                {"WWWWBBBB...", ...},         // 25 rows of 80 letters
//                {{'W', 0x0F}, {'B', 0x1F}});  // what each letter stands for; '.' is any colour
#pragma once

#include <map>
#include <string>
#include <vector>

#include "screen/display/memory_display.h"

using ColourLegend = std::map<char, int>;

// Letters for the colours the editor's screens use most: k black, g green, d dark grey, w grey, b light blue,
// G light green, c light cyan, R light red, M light magenta, y yellow, W white, h the highlighted player,
// B white on blue (the panel), Y yellow on blue, v light green and V white on green (the boxes), r and o
// the red and brown key caps, t black on grey.
extern const ColourLegend kEditorColours;

void expectScreen(const memdisplay::Snapshot& shot, const std::vector<std::string>& text,
                  const std::vector<std::string>& colours, const ColourLegend& legend);

// The screen in the form expectScreen takes, for writing a new expectation ('#' for a colour the
// legend lacks).
std::string describeScreen(const memdisplay::Snapshot& shot, const ColourLegend& legend);
