// Enter on the board: open the code of the object or scroll under the cursor, then grab the tile.
#pragma once

#include "app/editor.h"

void enterCodeAtCursor(Editor& editor);

// The element whose code the code editor opens for element `index`: for a bound element the one it is
// bound to; a binding that runs nothing becomes empty code of the element's own.
StatusElement& codeToEdit(Board& board, int index);
