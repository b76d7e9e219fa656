// Placing tiles on the board being edited while keeping its status elements consistent.
#pragma once

#include "app/editor.h"

void plot(Editor& editor);
void eraseAtCursor(Editor& editor);
void floodFillFromCursor(Editor& editor);
void floodFill(Editor& editor, int x, int y, int startCode, int startColour);
void grabTile(Editor& editor);
void removeStatusElement(Editor& editor, int x, int y);
void rebuildStatusMap(Editor& editor);
void enterBoard(Editor& editor);
void storeBoard(Editor& editor);
