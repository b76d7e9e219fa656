// Inserting text into a line, breaking it at the wrap column and re-flowing the paragraph below.
#pragma once

#include <optional>
#include <string>

#include "codeedit/line_list.h"

// Inserts `text` into the current line in front of character `position`. `cursor` is the cursor
// column before the insertion (at least `position`; one in front of it stays put), or -c - 1 for
// column c inside `text`.
// Returns the new cursor column and leaves the line holding the cursor current. A line that grows
// past `wrapColumn` is broken at its last space before that column and the rest carried into the
// following plain line, or into a new line when none follows. Returns `cursor` unchanged, and
// changes nothing, when no break can be found; -1 for arguments it cannot act on, among them a
// cursor past the end of the line or past the end of `text`.
// No line ever ends up longer than maxLength + 1 characters.
int wordWrapInsert(LineList* list, const std::string& text, int position, int cursor, int wrapColumn, int maxLength);

// The same, but a refused insertion (bad arguments or no break) gives nullopt, so a caller can
// tell it apart from a cursor column.
std::optional<int> wordWrapInsertChecked(LineList* list, const std::string& text, int position, int cursor,
                                         int wrapColumn, int maxLength);

// A line that takes carried text: not empty and not starting with a command or other symbol.
bool isPlainLine(const std::string& line);
