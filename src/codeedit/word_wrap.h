// Inserting text into a line, breaking it at the wrap column and re-flowing the paragraph below.
#pragma once

#include <string>

#include "codeedit/line_list.h"

int wordWrapInsert(LineList* list, const std::string& text, int position, int cursor, int wrapColumn,
                   int maxLength);
