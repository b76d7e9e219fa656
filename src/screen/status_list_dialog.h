// The "Status Elements" dialog of extended mode: one row per status element of the board in table
// order, in the window frame. It only shows and reads keys; the caller acts and shows it again.
#pragma once

#include <string>
#include <vector>

#include "screen/display/display.h"

enum class StatusListAction { Go, Settings, Earlier, Later, Remove, Close };

// Shows `rows` with `selected` chosen, the list's keys in the prompt area, and reads keys until one
// acts: Up, Down, PgUp, PgDn, Home and End move `selected`; Enter, E, -, +, Delete and Esc return.
StatusListAction statusListDialog(const std::vector<std::string>& rows, int& selected, const DisplayMethod& display);
