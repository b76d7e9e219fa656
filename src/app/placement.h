// Placing the element chosen in the F1, F2 and F3 menus.
#pragma once

#include "app/editor.h"

void itemsCommand(Editor& editor);
void creaturesCommand(Editor& editor);
void terrainsCommand(Editor& editor);

// A new scroll at 1-based position (x, y): no code, empty under it in colour 7, cycle 1.
StatusElement newScrollElement(int x, int y);
