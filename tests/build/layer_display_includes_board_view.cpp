// A display method must not see what draws through it: this include is refused.
#include "screen/board_view.h"
#include "screen/display/display.h"
