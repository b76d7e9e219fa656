#include "screen/status_list_dialog.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "screen/dialogs.h"
#include "screen/screen_layout.h"

namespace {

constexpr std::string_view kHeading = "Status Elements";
constexpr int kHeadingRow = 4;
constexpr int kFrameCentre = 29;
constexpr int kFirstRow = 6;
constexpr int kLastRow = 20;
constexpr int kMarkedRow = 13;  // where the chosen row stands once the list scrolls
constexpr int kInsideLeft = 8;  // between the frame's marks
constexpr int kInsideRight = 50;
constexpr int kTextColumn = 9;
constexpr uint8_t kHeadingColour = 0x0A;
constexpr uint8_t kRowColour = 0x0A;
constexpr uint8_t kChosenColour = 0x70;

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

// Bytes one cell each, so every character shows; nothing passes the window's inside.
void putRow(const DisplayMethod& display, int y, std::string_view text, uint8_t colour) {
    for (int x = kInsideLeft; x <= kInsideRight; ++x) display.putch(x, y, ' ', colour);
    const int count = std::min(static_cast<int>(text.size()), kInsideRight - kTextColumn + 1);
    for (int i = 0; i < count; ++i) display.putch(kTextColumn + i, y, static_cast<unsigned char>(text[i]), colour);
}

void drawKeyHelp(const DisplayMethod& display) {
    for (int y = 3; y < kScreenHeight; ++y)
        for (int x = kPanelLeft; x < kScreenWidth; ++x) display.putch(x, y, ' ', kPanelColour);
    for (std::size_t i = 0; i < kKeyHelp.size(); ++i) {
        display.print(61, 3 + static_cast<int>(i), kLitColour, kKeyHelp[i].key);
        display.print(67, 3 + static_cast<int>(i), kPanelColour, kKeyHelp[i].action);
    }
}

void drawList(const std::vector<std::string>& rows, int selected, const DisplayMethod& display) {
    drawWindowFrame(0, 0, display);
    display.print(kFrameCentre - static_cast<int>(kHeading.size() / 2), kHeadingRow, kHeadingColour,
                  std::string(kHeading).c_str());
    const int count = static_cast<int>(rows.size());
    // A list that fits shows from the top; a longer one keeps the chosen row on the marked line.
    const int first = count <= kLastRow - kFirstRow + 1 ? 0 : selected - (kMarkedRow - kFirstRow);
    for (int y = kFirstRow; y <= kLastRow; ++y) {
        const int i = first + y - kFirstRow;
        if (i < 0 || i >= count) continue;
        putRow(display, y, rows[static_cast<std::size_t>(i)], i == selected ? kChosenColour : kRowColour);
    }
    const int chosenRow = kFirstRow + selected - first;
    display.gotoxy(kTextColumn, std::clamp(chosenRow, kFirstRow, kLastRow));
}

}  // namespace

StatusListAction statusListDialog(const std::vector<std::string>& rows, int& selected, const DisplayMethod& display) {
    const int count = static_cast<int>(rows.size());
    selected = std::clamp(selected, 0, std::max(count - 1, 0));
    drawKeyHelp(display);
    for (;;) {
        drawList(rows, selected, display);
        const int code = display.getch();
        if (code == 0) {
            const int extended = display.getch();
            if (extended == key::Delete) return StatusListAction::Remove;
            if (extended == key::Home) selected = 0;
            if (extended == key::End) selected = std::max(count - 1, 0);
            moveListSelection(extended, selected, count);
            continue;
        }
        switch (code) {
        case key::Enter: return StatusListAction::Go;
        case key::Esc: return StatusListAction::Close;
        case 'E':
        case 'e': return StatusListAction::Settings;
        case '-': return StatusListAction::Earlier;
        case '+': return StatusListAction::Later;
        default: break;
        }
    }
}
