/*
 * Lays out, draws and runs a scrolling list inside the dialog frame; the caller's ListDialog
 * callbacks supply the entry count, draw each entry and answer keys. runListDialog redraws
 * everything before each key through drawListDialog, which clamps the choice and places rows with
 * listDialogRow. Movement keys after 0 are handled here, and every other key goes to onKey.
 */
#include "screen/list_dialog.h"

#include <algorithm>

#include "screen/dialogs.h"
#include "screen/screen_layout.h"

namespace {

constexpr int kHeadingRow = 4;
// Fifteen rows, 6 to 20, so a list of up to fifteen entries never scrolls.
constexpr int kVisibleRows = kListLastRow - kListFirstRow + 1;
constexpr int kFrameCentre = 29;
// The chosen row's grey runs between the columns of the frame's marks, which stay as they are.
constexpr int kChosenFirstColumn = 8;

}  // namespace

int listDialogRow(int count, int selected, int entry) {
    if (entry < 0 || entry >= count) return -1;
    // In a long list the chosen entry stands on row 13 and the others keep their distance from it:
    // with 30 entries and entry 20 chosen, entry 14 lands on row 7, while entry 28 would need row
    // 21 and is not shown.
    const int row = count <= kVisibleRows ? kListFirstRow + entry : kListMarkedRow + entry - selected;
    return row >= kListFirstRow && row <= kListLastRow ? row : -1;
}

bool moveListDialogChoice(int afterZeroCode, int& selected, int count) {
    switch (afterZeroCode) {
    case key::Up:
    case key::Down:
    case key::PgUp:
    case key::PgDn: moveListSelection(afterZeroCode, selected, count); return true;
    case key::Home: selected = 0; return true;
    // An empty list leaves the choice at 0, not -1.
    case key::End: selected = std::max(count - 1, 0); return true;
    default: return false;
    }
}

void putListText(const DisplayMethod& display, int x, int y, std::string_view text, uint8_t colour, int width) {
    const int count = std::min(static_cast<int>(text.size()), width);
    for (int i = 0; i < count; ++i) display.putch(x + i, y, static_cast<unsigned char>(text[i]), colour);
}

void drawListDialog(const ListDialog& dialog, int& selected, const DisplayMethod& display) {
    const int count = dialog.count ? std::max(dialog.count(), 0) : 0;
    selected = std::clamp(selected, 0, std::max(count - 1, 0));
    drawWindowFrame(0, 0, display);
    const std::string& heading = dialog.heading;
    // A heading is centred on column 29, so a 20-byte one starts at 19; a long one starts no
    // further left than column 9 and is cut at column 50.
    const int headingX = std::max(kFrameCentre - static_cast<int>(heading.size() / 2), kListDialogTextColumn);
    putListText(display, headingX, kHeadingRow, heading, kListColour, kListDialogLastColumn + 1 - headingX);
    for (int entry = 0; entry < count; ++entry) {
        const int y = listDialogRow(count, selected, entry);
        if (y < 0) continue;
        const bool chosen = entry == selected;
        // The grey goes down before drawEntry so that the entry's text is drawn on it.
        if (chosen)
            for (int x = kChosenFirstColumn; x <= kListDialogLastColumn; ++x)
                display.putch(x, y, ' ', kListChosenColour);
        if (dialog.drawEntry) dialog.drawEntry(entry, y, chosen);
    }
    const int chosenRow = listDialogRow(count, selected, selected);
    display.gotoxy(dialog.cursorColumn, chosenRow >= 0 ? chosenRow : kListFirstRow);
}

int runListDialog(const ListDialog& dialog, int selected, const DisplayMethod& display) {
    for (;;) {
        drawListDialog(dialog, selected, display);
        const auto [code, afterZero] = readKey(display);
        if (afterZero) {
            const int count = dialog.count ? std::max(dialog.count(), 0) : 0;
            if (moveListDialogChoice(code, selected, count)) continue;
        }
        if (!dialog.onKey || dialog.onKey(code, afterZero, selected) == ListReply::Close) return selected;
    }
}
