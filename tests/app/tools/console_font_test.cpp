/*
 * Checks parseConsoleFont and loadConsoleFont, which fill a ConsoleFont whose glyphs are indexed
 * by PC code page position. makeFont builds PSF1 fonts in memory where every row of glyph g is the
 * byte g, so glyphByte tells which font glyph landed at a given code. The tests cover mapping
 * through the font's Unicode table, plain order without a table, the reasons given for unusable
 * input, gzip loading, and real glyphs from the font at kConsoleFontPath.
 */
#include "app/tools/console_font.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "support/test_support.h"

namespace {

// A PSF1 font of 256 glyphs whose glyph g is 16 rows of the byte g, with an optional Unicode table.
std::vector<uint8_t> makeFont(uint8_t mode, const std::vector<std::vector<uint16_t>>& table = {}) {
    // The header holds the two PSF1 magic bytes, the mode byte (0x02 announces a Unicode table)
    // and the bytes per glyph, 16, one per row.
    std::vector<uint8_t> bytes = {0x36, 0x04, mode, 16};
    for (int g = 0; g < 256; ++g) bytes.insert(bytes.end(), 16, static_cast<uint8_t>(g));
    for (int g = 0; g < 256; ++g) {
        if (g < static_cast<int>(table.size()))
            for (uint16_t value : table[g])
                bytes.insert(bytes.end(), {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)});
        // 0xFFFF closes each glyph's entry, so all 256 glyphs get a terminator even with no
        // values. The table is written even for mode 0, which is why one test trims it.
        bytes.insert(bytes.end(), {0xFF, 0xFF});
    }
    return bytes;
}

uint8_t glyphByte(const ConsoleFont& font, int code) { return font.glyphs[code][0]; }

TEST(ConsoleFont, GlyphsAreFoundThroughTheUnicodeTable) {
    // Glyph 0 is the full block (CP437 219) and names the smiley only inside a combining sequence;
    // glyph 1 is the smiley (CP437 1), glyph 2 the heart (CP437 3); the rest name nothing.
    const std::vector<std::vector<uint16_t>> table = {{0x2588, 0xFFFE, 0x263A, 0x0301}, {0x263A}, {0x2665}};
    ConsoleFont font;
    std::string reason;
    const std::vector<uint8_t> bytes = makeFont(0x02, table);
    ASSERT_TRUE(parseConsoleFont(bytes.data(), bytes.size(), font, reason)) << reason;
    EXPECT_EQ(glyphByte(font, 219), 0);
    EXPECT_EQ(glyphByte(font, 1), 1);  // from the table, not from the sequence of glyph 0
    EXPECT_EQ(glyphByte(font, 3), 2);
    EXPECT_EQ(glyphByte(font, 65), 65);  // not in the table: the glyph at its own place
}

TEST(ConsoleFont, WithoutATableGlyphsAreInPcOrder) {
    ConsoleFont font;
    std::string reason;
    std::vector<uint8_t> bytes = makeFont(0x00);
    // 4 + 256 × 16 = 4100 bytes keeps the header and glyphs and trims off the table.
    bytes.resize(4 + 256 * 16);
    ASSERT_TRUE(parseConsoleFont(bytes.data(), bytes.size(), font, reason)) << reason;
    for (int code : {1, 65, 219, 255}) EXPECT_EQ(glyphByte(font, code), code);
}

TEST(ConsoleFont, UnusableFontsAreRefusedWithAReason) {
    std::vector<uint8_t> good = makeFont(0x02);
    std::vector<uint8_t> badMagic = good;
    badMagic[0] = 0x72;
    std::vector<uint8_t> shortGlyphs = good;
    shortGlyphs[3] = 8;
    // One glyph short of 256: 4 + 255 × 16 bytes.
    std::vector<uint8_t> cut(good.begin(), good.begin() + 4 + 255 * 16);
    const std::vector<std::pair<std::vector<uint8_t>, std::string>> cases = {
        {{}, "not a PSF console font"},
        {badMagic, "not a PSF console font"},
        {shortGlyphs, "the font's glyphs are 8 pixels high, not 16"},
        {cut, "the font file is cut short"},
    };
    for (const auto& [bytes, expected] : cases) {
        ConsoleFont font;
        std::string reason;
        EXPECT_FALSE(parseConsoleFont(bytes.data(), bytes.size(), font, reason));
        EXPECT_EQ(reason, expected);
    }
}

TEST(ConsoleFont, ReadsGzipFilesAndNamesTheMissingPackage) {
    ScratchDir dir;
    const std::vector<uint8_t> bytes = makeFont(0x02, {{0x263A}});
    gzFile out = gzopen("font.psf.gz", "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size())), static_cast<int>(bytes.size()));
    ASSERT_EQ(gzclose(out), Z_OK);

    ConsoleFont font;
    std::string reason;
    ASSERT_TRUE(loadConsoleFont("font.psf.gz", font, reason)) << reason;
    // The only table entry gives glyph 0 the value 0x263A, which the earlier test expects at code
    // 1, so code 1 reads glyph 0.
    EXPECT_EQ(glyphByte(font, 1), 0);

    EXPECT_FALSE(loadConsoleFont("missing.psf.gz", font, reason));
    EXPECT_EQ(reason,
              "cannot read the font missing.psf.gz: No such file or directory (Debian's console-data "
              "package installs it)");
}

TEST(ConsoleFont, TheDebianFontHasThePcGlyphs) {
    ConsoleFont font;
    std::string reason;
    ASSERT_TRUE(loadConsoleFont(kConsoleFontPath, font, reason)) << reason;
    const std::array<uint8_t, 16> letterA = {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE,
                                             0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00};
    const std::array<uint8_t, 16> doubleHorizontal = {0, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
    std::array<uint8_t, 16> fullBlock;
    fullBlock.fill(0xFF);
    EXPECT_EQ(font.glyphs['A'], letterA);
    EXPECT_EQ(font.glyphs[205], doubleHorizontal);
    EXPECT_EQ(font.glyphs[219], fullBlock);
    EXPECT_EQ(font.glyphs[32], (std::array<uint8_t, 16>{}));
}

}  // namespace
