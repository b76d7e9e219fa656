// Placing the element chosen in the F1, F2 and F3 menus.
#pragma once

#include <optional>

#include "app/editor.h"

void itemsCommand(Editor& editor);
void creaturesCommand(Editor& editor);
void terrainsCommand(Editor& editor);

// What each command does with the element its menu returned (none: nothing), the screen redrawn after.
void placeItem(Editor& editor, std::optional<Element> chosen);
void placeCreature(Editor& editor, std::optional<Element> chosen);
void placeTerrain(Editor& editor, std::optional<Element> chosen);

// Pushes the element, in the colour its menu row gives it, into the newest backbuffer slot with a
// copy of `source` (null for none) and plots it at the cursor at once; the slot stays for later use
// while the user's pattern choice is kept. An element of fixed colour is placed in it whatever the flags.
void pushAndPlot(Editor& editor, Element element, const StatusElement* source);

// What an element placed at the cursor keeps beneath it: water or fake stays under it, anything
// else leaves an empty tile in the cell's colour.
struct UnderTile {
    Element element;
    int colour;
};
UnderTile underTileAtCursor(const Editor& editor);

// A new scroll at 1-based position (x, y): no code, empty under it in colour 7, cycle 1.
StatusElement newScrollElement(int x, int y);
