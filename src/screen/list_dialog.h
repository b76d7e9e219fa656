// A list of entries in the window frame under a heading, for the dialogs extended mode adds. A list
// that fits the window stands from its top; a longer one scrolls with the chosen entry on the frame's
// marked line, as the board list does. The chosen entry is drawn in black on grey across the window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "screen/display/display.h"

constexpr int kListDialogTextColumn = 9;     // where an entry's text begins
constexpr int kListDialogLastColumn = 50;    // the last column inside the frame's marks
constexpr uint8_t kListChosenColour = 0x70;  // black on grey

// The screen row entry `entry` stands on in a list of `count` with `selected` chosen; -1 when the
// window does not show it.
int listDialogRow(int count, int selected, int entry);

// Up, Down, PgUp, PgDn, Home or End (the code after 0) moves `selected` within `count` entries;
// false for any other code.
bool moveListDialogChoice(int afterZeroCode, int& selected, int count);

// Writes bytes one cell each, so every character code shows, 0 included; never past `width` cells.
void putListText(const DisplayMethod& display, int x, int y, std::string_view text, uint8_t colour, int width);

enum class ListReply { Stay, Close };

struct ListDialog {
    std::string heading;
    std::function<int()> count;  // read again after every key, which may add or remove entries
    // Draws entry `entry` on screen row `y`; on the chosen entry the row is already grey and text
    // drawn on it takes kListChosenColour.
    std::function<void(int entry, int y, bool chosen)> drawEntry;
    // A key that does not move the choice: a plain code, or the code after 0 with `afterZero`. It may
    // change `selected`; Close ends the dialog.
    std::function<ListReply(int code, bool afterZero, int& selected)> onKey;
    int cursorColumn = kListDialogTextColumn;  // where the cursor stands on the chosen row
};

// Draws the frame, the heading and the entries around `selected` (kept within the list).
void drawListDialog(const ListDialog& dialog, int& selected, const DisplayMethod& display);

// Draws and reads keys until `onKey` answers Close; returns the entry chosen then.
int runListDialog(const ListDialog& dialog, int selected, const DisplayMethod& display);
