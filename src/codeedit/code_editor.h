// The full-screen editor for the code of objects and scrolls.
#pragma once

#include <string>

#include "codeedit/line_list.h"
#include "screen/display.h"
#include "world/world.h"

void editObjectCode(const DisplayMethod& display, StatusElement& element);
void editLines(const DisplayMethod& display, const std::string& title, LineList* list, int maxLength);
