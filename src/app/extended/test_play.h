// Test-play (R in extended mode): the game on the world file, after offering to save what is unsaved.
#pragma once

#include "app/editor.h"

void testPlayCommand(Editor& editor);
