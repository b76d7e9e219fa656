// Element kinds and how a tile looks.
#pragma once

#include <cstdint>

#include "world/tiles.h"
#include "world/world.h"

namespace element {
constexpr int Empty = 0, BoardEdge = 1, Player = 4, Ammo = 5, Torch = 6, Gem = 7, Key = 8, Door = 9, Scroll = 10,
              Passage = 11, Duplicator = 12, Bomb = 13, Energizer = 14, Clockwise = 16, Counter = 17, Water = 19,
              Forest = 20, Solid = 21, Normal = 22, Breakable = 23, Boulder = 24, SliderNS = 25, SliderEW = 26,
              Fake = 27, Invisible = 28, BlinkWall = 29, Transporter = 30, Line = 31, Ricochet = 32, Object = 36,
              Pusher = 40;
// The creatures and projectiles only extended mode places.
constexpr int Star = 15, Bullet = 18, Bear = 34, Ruffian = 35, Slime = 37, Shark = 38, SpinningGun = 39, Lion = 41,
              Tiger = 42, Head = 44, Segment = 45;
// Text tiles: the element gives the background (foreground white), the colour byte the character.
constexpr int TextBlue = 47, TextGreen = 48, TextCyan = 49, TextRed = 50, TextPurple = 51, TextBrown = 52,
              TextWhite = 53;
}  // namespace element

// The element's name as the editor's dialogs show it ("Lion", "Blink wall"), or null for a code that
// names no element.
const char* elementName(int code);

// `status` may be null (a pattern preview of a tile grabbed without its element): it then reads as all zero.
// `grid` may be null: a Line then shows unjoined (206).
int tileCharacter(int code, int colour, const StatusElement* status, const TileGrid* grid, int x, int y);
int tileColour(int code, int colour, const StatusElement* status);
int lineCharacter(const TileGrid& grid, int x, int y);

// How the board view shows one cell of a board: the tile's character and attribute, read with the
// element the map names for the cell (element 0 when none, or when the entry is past the table).
// `board` may be null: the cell then reads as having no element.
struct CellLook {
    int character;
    int colour;
};
CellLook cellAppearance(const Board* board, const TileGrid& grid, const StatusMap& map, int x, int y);
