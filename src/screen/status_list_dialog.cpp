/*
 * Shows the status element rows in a list dialog, with a key legend drawn in the side panel beside
 * it. Each row is painted in one colour across the full text width. Keys that actionOf maps end
 * the dialog and set the returned action. Every other key leaves the list open. The final chosen
 * row is written back through `selected`, so the caller can act on it and call again with the same
 * row chosen.
 */
#include "screen/status_list_dialog.h"

#include <array>
#include <optional>

#include "screen/board_view.h"
#include "screen/list_dialog.h"
#include "screen/screen_layout.h"

namespace {

constexpr uint8_t kRowColour = 0x0A;

struct KeyHelp {
    const char* key;
    const char* action;
};
constexpr std::array<KeyHelp, 6> kKeyHelp = {{
    {"Enter", "Go to"},
    {"E", "Settings"},
    {"-", "Earlier"},
    {"+", "Later"},
    {"Del", "Remove"},
    {"Esc", "Close"},
}};

// Clears panel rows 3 to the bottom, then writes the six pairs on rows 3 to 8: the key at column
// 61 in the lit colour and its action at column 67.
void drawKeyHelp(const DisplayMethod& display) {
    clearPanelRows(display, 3, kScreenHeight - 1);
    for (std::size_t i = 0; i < kKeyHelp.size(); ++i) {
        display.print(61, 3 + static_cast<int>(i), kLitColour, kKeyHelp[i].key);
        display.print(67, 3 + static_cast<int>(i), kPanelColour, kKeyHelp[i].action);
    }
}

// The key that ends the dialog with an action; nullopt for a key the list ignores.
std::optional<StatusListAction> actionOf(int code, bool afterZero) {
    // When afterZero is set, only Delete acts, so an extended code that equals a plain key such as
    // 'E' or '+' is not taken for it.
    if (afterZero) return code == key::Delete ? std::optional(StatusListAction::Remove) : std::nullopt;
    switch (code) {
    case key::Enter: return StatusListAction::Go;
    case key::Esc: return StatusListAction::Close;
    case 'E':
    case 'e': return StatusListAction::Settings;
    case '-': return StatusListAction::Earlier;
    case '+': return StatusListAction::Later;
    default: return std::nullopt;
    }
}

}  // namespace

StatusListAction statusListDialog(const std::vector<std::string>& rows, int& selected, const DisplayMethod& display) {
    drawKeyHelp(display);
    // Stays Close unless onKey records another action before the list ends.
    StatusListAction action = StatusListAction::Close;
    ListDialog dialog;
    dialog.heading = "Status Elements";
    dialog.count = [&rows] { return static_cast<int>(rows.size()); };
    dialog.drawEntry = [&](int entry, int y, bool chosen) {
        const uint8_t colour = chosen ? kListChosenColour : kRowColour;
        if (!chosen)  // the chosen row is grey already
            for (int x = kListDialogTextColumn - 1; x <= kListDialogLastColumn; ++x) display.putch(x, y, ' ', colour);
        putListText(display, kListDialogTextColumn, y, rows[static_cast<std::size_t>(entry)], colour,
                    kListDialogLastColumn - kListDialogTextColumn + 1);
    };
    // A key with no action returns Stay; an acting key stores its action in the captured variable
    // before asking the list to close.
    dialog.onKey = [&action](int code, bool afterZero, int&) {
        const std::optional<StatusListAction> chosen = actionOf(code, afterZero);
        if (!chosen) return ListReply::Stay;
        action = *chosen;
        return ListReply::Close;
    };
    // The entry chosen when the list ends replaces `selected`.
    selected = runListDialog(dialog, selected, display);
    return action;
}
