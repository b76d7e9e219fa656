/*
 * Maps between code page 437 and Unicode in both directions and encodes CP437 bytes as UTF-8. The
 * table below, indexed by code, drives both directions: forward lookups read it directly, while
 * the reverse lookup walks a copy of it paired with codes and built on first use.
 * appendCp437AsUtf8 is the single encoder, and cp437ToUtf8 feeds it every byte of a string in
 * turn.
 */
#include "screen/display/cp437.h"

#include <array>

// Indexed by CP437 code 0..255. Every value is below 0x10000, so the UTF-8 encoder never needs a
// four-byte form. Index 0 holds a plain space, the same value as index 32.
const char32_t cp437ToUnicode[256] = {
    U' ',      U'\x263A', U'\x263B', U'\x2665', U'\x2666', U'\x2663', U'\x2660', U'\x2022', U'\x25D8', U'\x25CB',
    U'\x25D9', U'\x2642', U'\x2640', U'\x266A', U'\x266B', U'\x263C', U'\x25BA', U'\x25C4', U'\x2195', U'\x203C',
    U'\x00B6', U'\x00A7', U'\x25AC', U'\x21A8', U'\x2191', U'\x2193', U'\x2192', U'\x2190', U'\x221F', U'\x2194',
    U'\x25B2', U'\x25BC', U' ',      U'!',      U'"',      U'#',      U'$',      U'%',      U'&',      U'\x0027',
    U'(',      U')',      U'*',      U'+',      U',',      U'-',      U'.',      U'/',      U'0',      U'1',
    U'2',      U'3',      U'4',      U'5',      U'6',      U'7',      U'8',      U'9',      U':',      U';',
    U'<',      U'=',      U'>',      U'?',      U'@',      U'A',      U'B',      U'C',      U'D',      U'E',
    U'F',      U'G',      U'H',      U'I',      U'J',      U'K',      U'L',      U'M',      U'N',      U'O',
    U'P',      U'Q',      U'R',      U'S',      U'T',      U'U',      U'V',      U'W',      U'X',      U'Y',
    U'Z',      U'[',      U'\x005C', U']',      U'^',      U'_',      U'`',      U'a',      U'b',      U'c',
    U'd',      U'e',      U'f',      U'g',      U'h',      U'i',      U'j',      U'k',      U'l',      U'm',
    U'n',      U'o',      U'p',      U'q',      U'r',      U's',      U't',      U'u',      U'v',      U'w',
    U'x',      U'y',      U'z',      U'{',      U'|',      U'}',      U'~',      U'\x2302', U'\x00C7', U'\x00FC',
    U'\x00E9', U'\x00E2', U'\x00E4', U'\x00E0', U'\x00E5', U'\x00E7', U'\x00EA', U'\x00EB', U'\x00E8', U'\x00EF',
    U'\x00EE', U'\x00EC', U'\x00C4', U'\x00C5', U'\x00C9', U'\x00E6', U'\x00C6', U'\x00F4', U'\x00F6', U'\x00F2',
    U'\x00FB', U'\x00F9', U'\x00FF', U'\x00D6', U'\x00DC', U'\x00A2', U'\x00A3', U'\x00A5', U'\x20A7', U'\x0192',
    U'\x00E1', U'\x00ED', U'\x00F3', U'\x00FA', U'\x00F1', U'\x00D1', U'\x00AA', U'\x00BA', U'\x00BF', U'\x2310',
    U'\x00AC', U'\x00BD', U'\x00BC', U'\x00A1', U'\x00AB', U'\x00BB', U'\x2591', U'\x2592', U'\x2593', U'\x2502',
    U'\x2524', U'\x2561', U'\x2562', U'\x2556', U'\x2555', U'\x2563', U'\x2551', U'\x2557', U'\x255D', U'\x255C',
    U'\x255B', U'\x2510', U'\x2514', U'\x2534', U'\x252C', U'\x251C', U'\x2500', U'\x253C', U'\x255E', U'\x255F',
    U'\x255A', U'\x2554', U'\x2569', U'\x2566', U'\x2560', U'\x2550', U'\x256C', U'\x2567', U'\x2568', U'\x2564',
    U'\x2565', U'\x2559', U'\x2558', U'\x2552', U'\x2553', U'\x256B', U'\x256A', U'\x2518', U'\x250C', U'\x2588',
    U'\x2584', U'\x258C', U'\x2590', U'\x2580', U'\x03B1', U'\x00DF', U'\x0393', U'\x03C0', U'\x03A3', U'\x03C3',
    U'\x00B5', U'\x03C4', U'\x03A6', U'\x0398', U'\x03A9', U'\x03B4', U'\x221E', U'\x03C6', U'\x03B5', U'\x2229',
    U'\x2261', U'\x00B1', U'\x2265', U'\x2264', U'\x2320', U'\x2321', U'\x00F7', U'\x2248', U'\x00B0', U'\x2219',
    U'\x00B7', U'\x221A', U'\x207F', U'\x00B2', U'\x25A0', U'\x00A0',
};

namespace {

// Pairs each table value with its code, in code order, so a search stops at the lowest code that
// holds a value.
struct ReverseTable {
    std::array<std::pair<char32_t, int>, 256> entries{};
    ReverseTable() {
        // Index 0 and index 32 both hold a space. The line after this loop gives the index-0 entry
        // the code 32, so a reverse lookup of a space yields 32 and never 0.
        for (int code = 0; code < 256; ++code) entries[code] = {cp437ToUnicode[code], code};
        // Code 0 shows as a blank; typed spaces must come back as 32, so sort 32 before 0.
        entries[0].second = 32;
    }
};

const ReverseTable& reverseTable() {
    // Built once, on the first reverse lookup.
    static const ReverseTable table;
    return table;
}

}  // namespace

int unicodeToCp437(char32_t c) {
    // Printable ASCII 0x20..0x7E maps to itself without a search, so 'A' (0x41) returns 65 here.
    // 0x7F is left to the search because the table gives code 127 a graphic glyph rather than the
    // ASCII one.
    if (c < 0x80 && c >= 0x20 && c != 0x7F) return static_cast<int>(c);
    // Linear search over 256 entries; the first match in code order wins.
    for (const auto& [unicode, code] : reverseTable().entries) {
        if (unicode == c) return code;
    }
    // Any character absent from the table ends here with -1.
    return -1;
}

void appendCp437AsUtf8(std::string& out, unsigned char code) {
    char32_t c = cp437ToUnicode[code];
    // One byte for values below 0x80, two below 0x800, otherwise three. For example, a value of
    // 0xE9 becomes 0xC3 0xA9, and 0x2500 becomes 0xE2 0x94 0x80.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string cp437ToUtf8(std::string_view cp437) {
    std::string text;
    // Each byte is read as unsigned char so that bytes 0x80..0xFF index 128..255 rather than going
    // negative where char is signed. Each input byte yields 1 to 3 output bytes.
    for (unsigned char c : cp437) appendCp437AsUtf8(text, c);
    return text;
}
