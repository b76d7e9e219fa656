// The display methods of this build. A Unix build has the terminal method alone, so start-up asks
// no question; the DOS method is registered only in a DOS build.
#include "screen/display/display.h"

#ifdef MORVANE_DOS_BUILD
#include "screen/display/dos_display.h"
#else
#include "screen/display/terminal_display.h"
#endif

DisplayMethod displayMethods;

void registerDisplayMethods() {
#ifdef MORVANE_DOS_BUILD
    displayMethods = dosdisplay::method;
#else
    displayMethods = termdisplay::method;
#endif
}
