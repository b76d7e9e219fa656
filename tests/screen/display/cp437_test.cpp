// The one code page 437 glyph table: every code must show as the glyph a PC shows, since tiles and the
// character picker use all 256 codes.
#include "screen/display/cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>
#include <string>

namespace {

std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The output of bytes 0x80-0xFF piped through `iconv -f IBM437 -t UTF-8`.
const std::string iconvUpperHalf = utf8(
    u8"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    u8"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    u8"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    u8"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0");

// Codes 1-31 and 127, which iconv maps to control characters, are drawn as the PC's graphic glyphs.
const std::string graphicControlCodes = utf8(u8"☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼");

TEST(Cp437, UpperHalfMatchesIconv) {
    std::string converted;
    for (int code = 0x80; code <= 0xFF; ++code) appendCp437AsUtf8(converted, static_cast<unsigned char>(code));
    EXPECT_EQ(converted, iconvUpperHalf);
}

TEST(Cp437, ControlCodesHaveGraphicGlyphs) {
    std::string converted;
    for (int code = 0x01; code <= 0x1F; ++code) appendCp437AsUtf8(converted, static_cast<unsigned char>(code));
    EXPECT_EQ(converted, graphicControlCodes);
    EXPECT_EQ(cp437ToUnicode[0x7F], U'\x2302');  // ⌂
    EXPECT_EQ(cp437ToUnicode[0x00], U' ');
    for (int code = 0x20; code < 0x7F; ++code) EXPECT_EQ(cp437ToUnicode[code], static_cast<char32_t>(code));
}

TEST(Cp437, GlyphsAreDistinctAndMapBack) {
    std::set<char32_t> distinct(std::begin(cp437ToUnicode), std::end(cp437ToUnicode));
    EXPECT_EQ(distinct.size(), 255u);  // only 0 and 32 share the blank
    for (int code = 1; code < 256; ++code) EXPECT_EQ(unicodeToCp437(cp437ToUnicode[code]), code) << code;
    EXPECT_EQ(unicodeToCp437(U' '), 32);       // a typed space is 32, not 0
    EXPECT_EQ(unicodeToCp437(U'\x20AC'), -1);  // € is not in code page 437
    EXPECT_EQ(unicodeToCp437(U'\x00AD'), -1);  // soft hyphen (xterm's 8-bit Alt+minus)
}

TEST(Cp437, EveryGlyphIsOneColumnWide) {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(wcwidth(static_cast<wchar_t>(cp437ToUnicode[code])), 1) << code;
    }
    std::setlocale(LC_CTYPE, "C");
}

}  // namespace
