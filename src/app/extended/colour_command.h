// K in extended mode: the colour chooser for the drawing colour.
#pragma once

#include "app/editor.h"

// Sets foreground, background and blink at once, as C, c and V set them one step at a time.
void chooseDrawingColour(Editor& editor);
