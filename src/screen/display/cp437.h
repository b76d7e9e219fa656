// Code page 437 glyphs as Unicode, including the graphic glyphs of codes 0-31 and 127.
#pragma once

#include <string>
#include <string_view>

extern const char32_t cp437ToUnicode[256];

// The CP437 code of a Unicode character, or -1 when code page 437 has no such glyph.
int unicodeToCp437(char32_t c);

// Appends the UTF-8 form of a CP437 code.
void appendCp437AsUtf8(std::string& out, unsigned char code);
// CP437 text (a board title, a message) as UTF-8, a glyph for every byte.
std::string cp437ToUtf8(std::string_view cp437);
