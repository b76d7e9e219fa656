// The DOS text display: 80x25 colour text mode driven through the BIOS, direct writes into the text
// video memory at B800h, keys read through DOS, and the window title of a Windows 95/98 DOS box.
#pragma once

#include "screen/display/display.h"

namespace dosdisplay {

extern const DisplayMethod method;  // name "DOS Display Method", version "1.0"

// 0 plain DOS, 1 a DOS box of Windows 95 or 98, 2 Windows NT; set by every init.
int hostKind();

}  // namespace dosdisplay
