/*
 * Turns a PSF version 1 console font, plain or gzip-compressed, into 256 glyphs indexed by code
 * page 437 code. loadConsoleFont inflates the file into memory and hands the bytes to
 * parseConsoleFont, which checks the four-byte header, the glyph height and the length, reads the
 * optional Unicode table that follows the glyph bitmaps, and copies, for each code, the glyph
 * whose table entry matches that code's Unicode character.
 */
#include "app/tools/console_font.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "screen/display/cp437.h"

namespace {

constexpr uint8_t kMagic0 = 0x36, kMagic1 = 0x04;
constexpr uint8_t kMode512 = 0x01;
constexpr uint8_t kModeHasTable = 0x02, kModeHasSequences = 0x04;
constexpr uint16_t kSequenceStart = 0xFFFE, kGlyphEnd = 0xFFFF;
// Reading stops once more than this has been gathered.
constexpr std::size_t kLargestFont = 1 << 20;  // a console font is a few kilobytes

// The glyph the font's Unicode table gives each character; first entry wins.
std::vector<std::pair<char32_t, int>> readUnicodeTable(const uint8_t* table, std::size_t size, int glyphCount) {
    std::vector<std::pair<char32_t, int>> entries;
    int glyph = 0;
    bool inSequence = false;
    // Stops on a trailing odd byte or once every glyph's list has been read.
    for (std::size_t pos = 0; pos + 1 < size && glyph < glyphCount; pos += 2) {
        const uint16_t value = static_cast<uint16_t>(table[pos] | (table[pos + 1] << 8));
        if (value == kGlyphEnd) {
            ++glyph;
            inSequence = false;
        } else if (value == kSequenceStart) {
            inSequence = true;  // combining sequences draw no single character
        } else if (!inSequence) {
            entries.emplace_back(value, glyph);
        }
    }
    return entries;
}

}  // namespace

bool parseConsoleFont(const uint8_t* data, std::size_t size, ConsoleFont& font, std::string& reason) {
    if (size < 4 || data[0] != kMagic0 || data[1] != kMagic1) {
        reason = "not a PSF console font";
        return false;
    }
    const uint8_t mode = data[2];
    const int height = data[3];
    const int glyphCount = (mode & kMode512) ? 512 : 256;
    if (height != kGlyphHeight) {
        reason = "the font's glyphs are " + std::to_string(height) + " pixels high, not 16";
        return false;
    }
    const std::size_t glyphBytes = static_cast<std::size_t>(glyphCount) * kGlyphHeight;
    // The header check has ensured size is at least 4, so this cannot wrap; 256 glyphs need a file
    // of at least 4100 bytes.
    if (size - 4 < glyphBytes) {
        reason = "the font file is cut short";
        return false;
    }
    const uint8_t* glyphs = data + 4;
    std::vector<std::pair<char32_t, int>> table;
    if (mode & (kModeHasTable | kModeHasSequences))
        table = readUnicodeTable(glyphs + glyphBytes, size - 4 - glyphBytes, glyphCount);

    // The table may name any of 512 glyphs, but only the 256 PC codes are looked up.
    for (int code = 0; code < 256; ++code) {
        // Without a table, or for a character the table misses, the font is taken to be in PC order.
        int glyph = code;
        // The table is in glyph order, so the lowest glyph listing the character wins.
        for (const auto& [unicode, index] : table) {
            if (unicode == cp437ToUnicode[code]) {
                glyph = index;
                break;
            }
        }
        // Every glyph index from the table is below glyphCount, so the copy stays within the
        // bitmaps checked above.
        std::memcpy(font.glyphs[code].data(), glyphs + static_cast<std::size_t>(glyph) * kGlyphHeight, kGlyphHeight);
    }
    return true;
}

bool loadConsoleFont(const std::string& path, ConsoleFont& font, std::string& reason) {
    const std::string install = " (Debian's console-data package installs it)";
    // errno is cleared so that zero after a failed open means gzopen set no system error, which is
    // reported as lack of memory.
    errno = 0;
    gzFile file = gzopen(path.c_str(), "rb");  // reads uncompressed files as they are
    if (file == nullptr) {
        reason = "cannot read the font " + path + ": " + (errno ? std::strerror(errno) : "out of memory") + install;
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[16384];
    int got = 0;
    // The loop ends at the end of the data (0), on an error (negative), or once more than
    // kLargestFont bytes are held; only a negative result counts as damage.
    while ((got = gzread(file, chunk, sizeof chunk)) > 0 && bytes.size() <= kLargestFont)
        bytes.insert(bytes.end(), chunk, chunk + got);
    gzclose(file);
    if (got < 0) {
        reason = "cannot read the font " + path + ": the compressed data is damaged";
        return false;
    }
    std::string why;
    if (!parseConsoleFont(bytes.data(), bytes.size(), font, why)) {
        reason = "cannot use the font " + path + ": " + why;
        return false;
    }
    return true;
}
