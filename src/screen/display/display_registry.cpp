// The display methods of this build. A Unix build has the terminal method alone, so start-up asks
// no question; the DOS method is registered only in a DOS build, the web method only in the web build.
#include "screen/display/display.h"

#if defined(MORVANE_DOS_BUILD)
#include "screen/display/dos_display.h"
#elif defined(MORVANE_WEB_BUILD)
#include "screen/display/web_display.h"
#else
#include "screen/display/terminal_display.h"
#endif

DisplayMethod displayMethods;

void registerDisplayMethods() {
#if defined(MORVANE_DOS_BUILD)
    displayMethods = dosdisplay::method;
#elif defined(MORVANE_WEB_BUILD)
    displayMethods = webdisplay::method;
#else
    displayMethods = termdisplay::method;
#endif
}

KeyPress readKey(const DisplayMethod& display) {
    const int code = display.getch();
    if (code != key::Prefix) return {code, false};
    return {display.getch(), true};
}
