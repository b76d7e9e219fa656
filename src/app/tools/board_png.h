// Board pictures: a board's 60x25 cells drawn as the board view shows them, written as PNG.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/tools/console_font.h"
#include "world/world.h"

constexpr int kPictureWidth = kBoardWidth * kGlyphWidth;     // 480 at scale 1
constexpr int kPictureHeight = kBoardHeight * kGlyphHeight;  // 400 at scale 1

// The 16 text-mode colours as 0xRRGGBB.
extern const std::array<uint32_t, 16> kCgaColours;

// One byte per pixel, row by row: the colour's index in kCgaColours.
std::vector<uint8_t> renderBoardPixels(const Board& board, const ConsoleFont& font, int scale);

// The picture as the bytes of a PNG file; false with the reason when it cannot be made.
bool encodeBoardPng(const Board& board, const ConsoleFont& font, int scale, std::vector<uint8_t>& png,
                    std::string& reason);

// The picture's name for board `index` when none is given: the world's name without its extension,
// then "-board", the index and ".png", in `folder`.
std::string pictureName(const std::string& worldPath, const std::string& folder, int index);

// morvane --png: status 0 when every picture was written, 2 otherwise (the reason on `err`). With
// `-o -` the picture goes to `out`.
int runPngTool(const CommandLine& line, const std::string& fontPath, std::FILE* out, std::FILE* err);
