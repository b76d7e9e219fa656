/*
 * Keeps one constant row per element code with its dialog name, its object-language word and how
 * it is drawn; lookups index the table by code, and codes past it fall back to an unknown look and
 * null names. tileCharacter and tileColour turn an element, its colour byte and an optional status
 * element into the character and attribute on screen. Line tiles also look at their neighbours in
 * the grid. cellAppearance finds a cell's status element through the status map and feeds it to
 * both. A null status element reads as zeroed fields.
 */
#include "world/elements.h"

#include <array>
#include <optional>
#include <string_view>
#include <string>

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

// Table shorthands: fixed sets character and attribute; tile and under set only the character and
// take the attribute from the colour byte or the tile beneath; text takes the character from the
// colour byte and fixes the attribute.
constexpr Appearance fixed(int character, int colour) {
    return {Glyph::Fixed, static_cast<uint8_t>(character), Paint::Fixed, static_cast<uint8_t>(colour)};
}
constexpr Appearance tile(int character) { return {Glyph::Fixed, static_cast<uint8_t>(character), Paint::Tile, 0}; }
constexpr Appearance under(int character) { return {Glyph::Fixed, static_cast<uint8_t>(character), Paint::Under, 0}; }
constexpr Appearance text(int colour) { return {Glyph::ColourByte, 0, Paint::Fixed, static_cast<uint8_t>(colour)}; }
// A '?' in attribute 0xCC, used for codes with no drawing and for every code past the table.
constexpr Appearance unknown() { return fixed('?', 0xCC); }

// Left, right, up, down.
constexpr std::array<std::array<uint8_t, 4>, 2> kDirectionGlyphs = {{
    {60, 62, 94, 118},  // transporter
    {17, 16, 30, 31},   // pusher
}};

// One row per element code: the name the editor's dialogs give it (null for a code that names no
// element), the word the object language names it by (null for none), and how it looks. The codes
// past the table read as unknown.
struct ElementRow {
    Element element;  // the row's own code, which is also its place in the table
    const char* name;
    const char* word;
    Appearance look;
};

// Codes 0 to 61; 46 and 54 draw as unknown, while 55 to 61 have no name yet draw as text tiles.
constexpr int kKnownCodes = 62;

constexpr std::array<ElementRow, kKnownCodes> kElements = {{
    {Element::Empty, "Empty", "empty", fixed(32, 0x07)},
    {Element::BoardEdge, "Board edge", nullptr, fixed(69, 0x4C)},
    {Element::MessageTimer, "Message timer", nullptr, unknown()},
    {Element::Monitor, "Monitor", "monitor", unknown()},
    {Element::Player, "Player", "player", fixed(2, 0x1F)},
    {Element::Ammo, "Ammo", "ammo", tile(132)},
    {Element::Torch, "Torch", "torch", tile(157)},
    {Element::Gem, "Gem", "gem", tile(4)},
    {Element::Key, "Key", "key", tile(12)},
    {Element::Door, "Door", "door", tile(10)},
    {Element::Scroll, "Scroll", "scroll", under(232)},
    {Element::Passage, "Passage", "passage", tile(240)},
    {Element::Duplicator, "Duplicator", "duplicator", under(250)},
    {Element::Bomb, "Bomb", "bomb", under(11)},
    {Element::Energizer, "Energizer", "energizer", tile(127)},
    {Element::Star, "Star", "star", under(42)},
    {Element::Clockwise, "Clockwise", "clockwise", tile(179)},
    {Element::Counter, "Counter", "counter", tile(92)},
    {Element::Bullet, "Bullet", "bullet", under(248)},
    {Element::Water, "Water", "water", tile(176)},
    {Element::Forest, "Forest", "forest", tile(176)},
    {Element::Solid, "Solid", "solid", tile(219)},
    {Element::Normal, "Normal", "normal", tile(178)},
    {Element::Breakable, "Breakable", "breakable", tile(177)},
    {Element::Boulder, "Boulder", "boulder", tile(254)},
    {Element::SliderNS, "Slider NS", "sliderns", tile(18)},
    {Element::SliderEW, "Slider EW", "sliderew", tile(29)},
    {Element::Fake, "Fake", "fake", tile(178)},
    {Element::Invisible, "Invisible", "invisible", tile(176)},
    {Element::BlinkWall, "Blink wall", "blinkwall", under(206)},
    {Element::Transporter, "Transporter", "transporter", {Glyph::Direction, 0, Paint::Under, 0}},
    {Element::Line, "Line", "line", {Glyph::Line, 206, Paint::Tile, 0}},
    {Element::Ricochet, "Ricochet", "ricochet", tile(42)},
    {Element::BlinkRayEW, "Blink ray", nullptr, unknown()},
    {Element::Bear, "Bear", "bear", under(153)},
    {Element::Ruffian, "Ruffian", "ruffian", under(5)},
    {Element::Object, "Object", "object", {Glyph::ObjectP1, 0, Paint::Under, 0}},
    {Element::Slime, "Slime", "slime", under(42)},
    {Element::Shark, "Shark", "shark", under(94)},
    {Element::SpinningGun, "Spinning gun", "spinninggun", under(24)},
    {Element::Pusher, "Pusher", "pusher", {Glyph::Direction, 1, Paint::Under, 0}},
    {Element::Lion, "Lion", "lion", under(234)},
    {Element::Tiger, "Tiger", "tiger", under(227)},
    {Element::BlinkRayNS, "Blink ray", nullptr, unknown()},
    {Element::Head, "Head", "head", under(233)},
    {Element::Segment, "Segment", "segment", under(79)},
    {elementFromByte(46), nullptr, nullptr, unknown()},
    {Element::TextBlue, "Blue text", nullptr, text(0x1F)},
    {Element::TextGreen, "Green text", nullptr, text(0x2F)},
    {Element::TextCyan, "Cyan text", nullptr, text(0x3F)},
    {Element::TextRed, "Red text", nullptr, text(0x4F)},
    {Element::TextPurple, "Purple text", nullptr, text(0x5F)},
    {Element::TextBrown, "Brown text", nullptr, text(0x6F)},
    {Element::TextWhite, "White text", nullptr, text(0x0F)},
    {elementFromByte(54), nullptr, nullptr, unknown()},
    {elementFromByte(55), nullptr, nullptr, text(0x9F)},
    {elementFromByte(56), nullptr, nullptr, text(0xAF)},
    {elementFromByte(57), nullptr, nullptr, text(0xBF)},
    {elementFromByte(58), nullptr, nullptr, text(0xCF)},
    {elementFromByte(59), nullptr, nullptr, text(0xDF)},
    {elementFromByte(60), nullptr, nullptr, text(0xEF)},
    {elementFromByte(61), nullptr, nullptr, text(0xFF)},
}};

// Evaluated at compile time so every lookup that indexes kElements by code gets that code's row; a
// row added out of order stops the build.
constexpr bool rowsInCodeOrder() {
    for (std::size_t code = 0; code < kElements.size(); ++code)
        if (elementByte(kElements[code].element) != code) return false;
    return true;
}
static_assert(rowsInCodeOrder());

// Codes 62 and above get the unknown look instead of reading past the table.
const Appearance& appearanceOf(Element element) {
    static constexpr Appearance kUnknown = unknown();
    const std::size_t code = elementByte(element);
    return code < kElements.size() ? kElements[code].look : kUnknown;
}

// A missing element reads as one whose fields are all zero.
const StatusElement& orZero(const StatusElement* status) {
    static const StatusElement kZero = [] {
        StatusElement zero;
        // The chain-link word is zeroed here, so a missing element's follower and leader read 0.
        zero.opaqueA = 0;
        return zero;
    }();
    return status != nullptr ? *status : kZero;
}

// The horizontal step is checked first, so a step of (1, 1) shows right. A zero step, as from a
// missing element, falls through to down. For example, step (0, -1) on a pusher gives 30.
int directionGlyph(int table, const StatusElement& status) {
    const auto& glyphs = kDirectionGlyphs[table];
    if (status.stepX == -1) return glyphs[0];
    if (status.stepX == 1) return glyphs[1];
    if (status.stepY == -1) return glyphs[2];
    return glyphs[3];
}

bool isLine(const TileGrid& grid, int x, int y) { return grid.element(x, y) == Element::Line; }

}  // namespace

const char* elementName(Element element) {
    const std::size_t code = elementByte(element);
    return code < kElements.size() ? kElements[code].name : nullptr;
}

// Lowercases only ASCII letters of the label: "Slider NS" gives "slider ns", code 46 gives
// "element 46".
std::string elementInText(Element element) {
    std::string text = elementLabel(element);
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

const char* elementWord(Element element) {
    const std::size_t code = elementByte(element);
    return code < kElements.size() ? kElements[code].word : nullptr;
}

// Linear search returning the first row whose word matches exactly; rows with no word are skipped,
// and the comparison is case-sensitive, so "Lion" finds nothing.
std::optional<Element> elementForWord(std::string_view word) {
    for (const ElementRow& row : kElements)
        if (row.word != nullptr && word == row.word) return row.element;
    return std::nullopt;
}

std::string elementLabel(Element element) {
    const char* name = elementName(element);
    // Codes with no name, such as 46 or anything past the table, read "Element 46".
    return name != nullptr ? name : "Element " + std::to_string(elementByte(element));
}

// Bit 1 is up, 2 down, 4 left and 8 right; a board edge counts as a joined neighbour. A Line at x
// 0, mid-height, with a Line only below gets mask 2 | 4 = 6 and so kJoined[6], which is 187; a
// Line with no joins gets 249.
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

int tileCharacter(Element element, int colour, const StatusElement* status, const TileGrid* grid, int x, int y) {
    const Appearance& look = appearanceOf(element);
    switch (look.glyph) {
    case Glyph::Fixed: return look.character;
    case Glyph::Direction: return directionGlyph(look.character, orZero(status));
    case Glyph::ObjectP1: return orZero(status).p1;
    // With no grid to look at, the table's character 206 is used.
    case Glyph::Line: return grid != nullptr ? lineCharacter(*grid, x, y) : look.character;
    // Text tiles carry their character in the colour byte, masked to 8 bits.
    case Glyph::ColourByte: return colour & 0xFF;
    }
    // Reached only for a Glyph value outside the enum.
    return '?';
}

int tileColour(Element element, int colour, const StatusElement* status) {
    const Appearance& look = appearanceOf(element);
    const int own = colour & 0xFF;
    switch (look.paint) {
    case Paint::Fixed: return look.colour;
    case Paint::Tile: return own;
    case Paint::Under: {
        const StatusElement& standing = orZero(status);
        // Nothing beneath keeps the colour byte. Otherwise the background nibble comes from the
        // tile beneath and the foreground from the element: own 0x0E over 0x1F gives 0x1E.
        if (standing.underElement == Element::Empty) return own;
        return (standing.underColour & 0xF0) | (own & 0x0F);
    }
    }
    return own;
}

CellLook cellAppearance(const Board* board, const TileGrid& grid, const StatusMap& map, int x, int y) {
    const StatusElement* element = nullptr;
    if (board != nullptr) {
        int index = map.at(x, y);
        // An index past lastStatus or past the slot array reads element 0 instead.
        if (index > board->info.lastStatus || index >= kStatusSlots) index = 0;
        element = &board->elements[index];
    }
    const Element tile = grid.element(x, y);
    const int colour = grid.colour(x, y);
    // With no board, the element stays null, so both lookups see zeroed status fields.
    return {tileCharacter(tile, colour, element, &grid, x, y), tileColour(tile, colour, element)};
}
