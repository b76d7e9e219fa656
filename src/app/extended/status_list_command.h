// T in extended mode: the list of the board's status elements, to find, reorder and remove them.
#pragma once

#include "app/editor.h"

// Runs the list until Esc (or Enter on an element standing on the board). Each move, removal and
// change of settings made from it is its own undo step, kept as it is made.
void statusListCommand(Editor& editor);
