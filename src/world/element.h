// What a tile is: its element. A board cell and a status element's "under" field each hold one as a
// single byte; any byte reads as an Element, the codes past the known ones included.
#pragma once

#include <cstdint>

enum class Element : std::uint8_t {
    Empty = 0,
    BoardEdge = 1,
    MessageTimer = 2,
    Monitor = 3,
    Player = 4,
    Ammo = 5,
    Torch = 6,
    Gem = 7,
    Key = 8,
    Door = 9,
    Scroll = 10,
    Passage = 11,
    Duplicator = 12,
    Bomb = 13,
    Energizer = 14,
    Star = 15,
    Clockwise = 16,
    Counter = 17,
    Bullet = 18,
    Water = 19,
    Forest = 20,
    Solid = 21,
    Normal = 22,
    Breakable = 23,
    Boulder = 24,
    SliderNS = 25,
    SliderEW = 26,
    Fake = 27,
    Invisible = 28,
    BlinkWall = 29,
    Transporter = 30,
    Line = 31,
    Ricochet = 32,
    BlinkRayEW = 33,
    Bear = 34,
    Ruffian = 35,
    Object = 36,
    Slime = 37,
    Shark = 38,
    SpinningGun = 39,
    Pusher = 40,
    Lion = 41,
    Tiger = 42,
    BlinkRayNS = 43,
    Head = 44,
    Segment = 45,
    // Text tiles: the element gives the background (foreground white), the colour byte the character.
    TextBlue = 47,
    TextGreen = 48,
    TextCyan = 49,
    TextRed = 50,
    TextPurple = 51,
    TextBrown = 52,
    TextWhite = 53,
};

// The byte a cell or a record stores for the element, and back.
constexpr std::uint8_t elementByte(Element element) { return static_cast<std::uint8_t>(element); }
constexpr Element elementFromByte(std::uint8_t byte) { return static_cast<Element>(byte); }
