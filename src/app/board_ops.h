// Placing tiles on the board being edited while keeping its status elements consistent.
#pragma once

#include "app/editor_data.h"

// Plots the current pattern at the cursor.
void plot(Editor& editor);
// Plots pattern slot `slot` at the cursor, leaving the current pattern as it is.
void plotSlot(Editor& editor, int slot);
// Writes pattern slot `slot` into cell (x, y) as plotting does, the player's cell included (callers
// refuse it). True when the status elements changed.
bool plotSlotAt(Editor& editor, int x, int y, int slot);
void eraseAtCursor(Editor& editor);
void floodFillFromCursor(Editor& editor);
void floodFill(Editor& editor, int x, int y, Element start, int startColour);
void grabTile(Editor& editor);
void removeStatusElement(Editor& editor, int x, int y);
void rebuildStatusMap(Editor& editor);
// Makes board `board` current (board 0 when the world has no such board): its tiles expanded into
// the grid, the map rebuilt, the player's cell taken from element 0.
void enterBoard(Editor& editor);
void storeBoard(Editor& editor);
