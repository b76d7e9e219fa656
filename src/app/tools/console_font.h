// The 8x16 bitmap font pictures are drawn with: a Linux console font (PSF version 1, optionally
// gzip-compressed), its glyphs arranged by code page 437 code through the font's Unicode table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Where Debian's console-data package installs its one console font with all 256 PC glyphs.
constexpr const char* kConsoleFontPath = "/usr/share/consolefonts/default8x16.psf.gz";

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

struct ConsoleFont {
    // Indexed by code page 437 code; one byte per pixel row, bit 7 the leftmost pixel.
    std::array<std::array<uint8_t, kGlyphHeight>, 256> glyphs{};
};

// Reads a font file, plain or gzip-compressed. False with a reason for the user when it cannot be used.
bool loadConsoleFont(const std::string& path, ConsoleFont& font, std::string& reason);
// The same from the file's (uncompressed) bytes.
bool parseConsoleFont(const uint8_t* data, std::size_t size, ConsoleFont& font, std::string& reason);
