// Element kinds and how a tile looks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "world/element.h"
#include "world/tiles.h"
#include "world/world.h"

// The element's name as the editor's dialogs show it ("Lion", "Blink wall"), or null for a code that
// names no element.
const char* elementName(Element element);
// The name, or "Element N" for a code that names none.
std::string elementLabel(Element element);
// The label as a sentence uses it, in lower case ("blink wall", "element 99").
std::string elementInText(Element element);
// The word the object language names the element by, in lower case ("sliderns", "spinninggun"), or
// null when the language has none for it; and the element a word names, if any.
const char* elementWord(Element element);
std::optional<Element> elementForWord(std::string_view word);

// `status` may be null (a pattern preview of a tile grabbed without its element): it then reads as all zero.
// `grid` may be null: a Line then shows unjoined (206).
int tileCharacter(Element element, int colour, const StatusElement* status, const TileGrid* grid, int x, int y);
int tileColour(Element element, int colour, const StatusElement* status);
int lineCharacter(const TileGrid& grid, int x, int y);

// How the board view shows one cell of a board: the tile's character and attribute, read with the
// element the map names for the cell (element 0 when none, or when the entry is past the table).
// `board` may be null: the cell then reads as having no element.
struct CellLook {
    int character;
    int colour;
};
CellLook cellAppearance(const Board* board, const TileGrid& grid, const StatusMap& map, int x, int y);
