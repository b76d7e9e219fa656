// Enter on the board: open the code of the object or scroll under the cursor, then grab the tile.
#pragma once

#include "app/editor.h"

void enterCodeAtCursor(Editor& editor);
