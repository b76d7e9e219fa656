#include "world/elements.h"

#include <array>

namespace {

// How a kind chooses its character.
enum class Glyph : uint8_t {
    Fixed,       // the table's character
    Direction,   // left, right, up, down from the element's step
    ObjectP1,    // the element's p1
    Line,        // joined to the neighbouring Line tiles
    ColourByte,  // text: the character travels in the colour byte
};

// How a kind chooses its attribute.
enum class Paint : uint8_t {
    Fixed,  // the table's attribute, whatever the colour byte
    Tile,   // the colour byte as it is
    Under,  // the background of the tile beneath when the element stands on one
};

struct Appearance {
    Glyph glyph;
    uint8_t character;  // for Fixed glyphs; for Direction the first of four in kDirectionGlyphs
    Paint paint;
    uint8_t colour;  // for Fixed paint
};

constexpr Appearance fixed(int character, int colour) {
    return {Glyph::Fixed, static_cast<uint8_t>(character), Paint::Fixed, static_cast<uint8_t>(colour)};
}
constexpr Appearance tile(int character) { return {Glyph::Fixed, static_cast<uint8_t>(character), Paint::Tile, 0}; }
constexpr Appearance under(int character) { return {Glyph::Fixed, static_cast<uint8_t>(character), Paint::Under, 0}; }
constexpr Appearance text(int colour) { return {Glyph::ColourByte, 0, Paint::Fixed, static_cast<uint8_t>(colour)}; }
constexpr Appearance unknown() { return fixed('?', 0xCC); }

// Left, right, up, down.
constexpr std::array<std::array<uint8_t, 4>, 2> kDirectionGlyphs = {{
    {60, 62, 94, 118},  // transporter
    {17, 16, 30, 31},   // pusher
}};

// One row per element code: the name the editor's dialogs give it (null for a code that names no
// element) and how it looks. The codes past the table read as unknown.
struct ElementRow {
    const char* name;
    Appearance look;
};

constexpr int kKnownCodes = 62;

constexpr std::array<ElementRow, kKnownCodes> kElements = {{
    {"Empty", fixed(32, 0x07)},                               // 0
    {"Board edge", fixed(69, 0x4C)},                          // 1
    {"Message timer", unknown()},                             // 2
    {"Monitor", unknown()},                                   // 3
    {"Player", fixed(2, 0x1F)},                               // 4
    {"Ammo", tile(132)},                                      // 5
    {"Torch", tile(157)},                                     // 6
    {"Gem", tile(4)},                                         // 7
    {"Key", tile(12)},                                        // 8
    {"Door", tile(10)},                                       // 9
    {"Scroll", under(232)},                                   // 10
    {"Passage", tile(240)},                                   // 11
    {"Duplicator", under(250)},                               // 12
    {"Bomb", under(11)},                                      // 13
    {"Energizer", tile(127)},                                 // 14
    {"Star", under(42)},                                      // 15
    {"Clockwise", tile(179)},                                 // 16
    {"Counter", tile(92)},                                    // 17
    {"Bullet", under(248)},                                   // 18
    {"Water", tile(176)},                                     // 19
    {"Forest", tile(176)},                                    // 20
    {"Solid", tile(219)},                                     // 21
    {"Normal", tile(178)},                                    // 22
    {"Breakable", tile(177)},                                 // 23
    {"Boulder", tile(254)},                                   // 24
    {"Slider NS", tile(18)},                                  // 25
    {"Slider EW", tile(29)},                                  // 26
    {"Fake", tile(178)},                                      // 27
    {"Invisible", tile(176)},                                 // 28
    {"Blink wall", under(206)},                               // 29
    {"Transporter", {Glyph::Direction, 0, Paint::Under, 0}},  // 30
    {"Line", {Glyph::Line, 206, Paint::Tile, 0}},             // 31
    {"Ricochet", tile(42)},                                   // 32
    {"Blink ray", unknown()},                                 // 33
    {"Bear", under(153)},                                     // 34
    {"Ruffian", under(5)},                                    // 35
    {"Object", {Glyph::ObjectP1, 0, Paint::Under, 0}},        // 36
    {"Slime", under(42)},                                     // 37
    {"Shark", under(94)},                                     // 38
    {"Spinning gun", under(24)},                              // 39
    {"Pusher", {Glyph::Direction, 1, Paint::Under, 0}},       // 40
    {"Lion", under(234)},                                     // 41
    {"Tiger", under(227)},                                    // 42
    {"Blink ray", unknown()},                                 // 43
    {"Head", under(233)},                                     // 44
    {"Segment", under(79)},                                   // 45
    {nullptr, unknown()},                                     // 46
    {"Blue text", text(0x1F)},                                // 47
    {"Green text", text(0x2F)},                               // 48
    {"Cyan text", text(0x3F)},                                // 49
    {"Red text", text(0x4F)},                                 // 50
    {"Purple text", text(0x5F)},                              // 51
    {"Brown text", text(0x6F)},                               // 52
    {"White text", text(0x0F)},                               // 53
    {nullptr, unknown()},                                     // 54
    {nullptr, text(0x9F)},                                    // 55
    {nullptr, text(0xAF)},                                    // 56
    {nullptr, text(0xBF)},                                    // 57
    {nullptr, text(0xCF)},                                    // 58
    {nullptr, text(0xDF)},                                    // 59
    {nullptr, text(0xEF)},                                    // 60
    {nullptr, text(0xFF)},                                    // 61
}};

const Appearance& appearanceOf(int code) {
    static constexpr Appearance kUnknown = unknown();
    return code >= 0 && code < kKnownCodes ? kElements[static_cast<std::size_t>(code)].look : kUnknown;
}

// A missing element reads as one whose fields are all zero.
const StatusElement& orZero(const StatusElement* status) {
    static const StatusElement kZero = [] {
        StatusElement zero;
        zero.opaqueA = 0;
        return zero;
    }();
    return status != nullptr ? *status : kZero;
}

int directionGlyph(int table, const StatusElement& status) {
    const auto& glyphs = kDirectionGlyphs[table];
    if (status.stepX == -1) return glyphs[0];
    if (status.stepX == 1) return glyphs[1];
    if (status.stepY == -1) return glyphs[2];
    return glyphs[3];
}

bool isLine(const TileGrid& grid, int x, int y) { return grid.code(x, y) == element::Line; }

}  // namespace

const char* elementName(int code) {
    return code >= 0 && code < kKnownCodes ? kElements[static_cast<std::size_t>(code)].name : nullptr;
}

int lineCharacter(const TileGrid& grid, int x, int y) {
    static constexpr std::array<uint8_t, 16> kJoined = {249, 208, 210, 186, 181, 188, 187, 185,
                                                        198, 200, 201, 204, 205, 202, 203, 206};
    // A cell off the board has no neighbours to look at: it shows as a full crossing.
    if (x < 0 || x >= kBoardWidth || y < 0 || y >= kBoardHeight) return 206;
    int mask = 0;
    if (y == 0 || isLine(grid, x, y - 1)) mask |= 1;
    if (y == kBoardHeight - 1 || isLine(grid, x, y + 1)) mask |= 2;
    if (x == 0 || isLine(grid, x - 1, y)) mask |= 4;
    if (x == kBoardWidth - 1 || isLine(grid, x + 1, y)) mask |= 8;
    return kJoined[mask];
}

int tileCharacter(int code, int colour, const StatusElement* status, const TileGrid* grid, int x, int y) {
    const Appearance& look = appearanceOf(code);
    switch (look.glyph) {
    case Glyph::Fixed: return look.character;
    case Glyph::Direction: return directionGlyph(look.character, orZero(status));
    case Glyph::ObjectP1: return orZero(status).p1;
    case Glyph::Line: return grid != nullptr ? lineCharacter(*grid, x, y) : look.character;
    case Glyph::ColourByte: return colour & 0xFF;
    }
    return '?';
}

int tileColour(int code, int colour, const StatusElement* status) {
    const Appearance& look = appearanceOf(code);
    const int own = colour & 0xFF;
    switch (look.paint) {
    case Paint::Fixed: return look.colour;
    case Paint::Tile: return own;
    case Paint::Under: {
        const StatusElement& element = orZero(status);
        if (element.underElement == element::Empty) return own;
        return (element.underColour & 0xF0) | (own & 0x0F);
    }
    }
    return own;
}

CellLook cellAppearance(const Board* board, const TileGrid& grid, const StatusMap& map, int x, int y) {
    const StatusElement* element = nullptr;
    if (board != nullptr) {
        int index = map.at(x, y);
        if (index > board->info.lastStatus || index >= kStatusSlots) index = 0;
        element = &board->elements[index];
    }
    const int code = grid.code(x, y);
    const int colour = grid.colour(x, y);
    return {tileCharacter(code, colour, element, &grid, x, y), tileColour(code, colour, element)};
}
