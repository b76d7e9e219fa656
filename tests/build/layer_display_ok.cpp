// A display method sees the display interface and its fellow methods.
#include "screen/display/terminal_display.h"
