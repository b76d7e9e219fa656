// Reordering and removing a board's status elements by their index, as the status element list (T)
// does. Whatever names an element by index (a binding, a leader, a follower) still names the same
// element afterwards.
#pragma once

#include "world/world.h"

// Swaps element `index` with its neighbour one place earlier (delta -1) or later (+1). The player (0)
// stays first. Returns the element's new index, or `index` when it cannot move.
int moveStatusElement(Board& board, int index, int delta);

// Takes element `index` (1 to lastStatus) out of the table; those after it move down one. Elements
// bound to it get their own copy of the code it ran, and chain links to it become -1. The cell is
// left as it is. False when there is no such element.
bool removeStatusElementAt(Board& board, int index);
