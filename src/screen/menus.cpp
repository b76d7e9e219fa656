#include "screen/menus.h"

#include <cstdint>
#include <optional>

#include "screen/menu_table.h"
#include "screen/screen_layout.h"

namespace {

constexpr int kMenuTop = 3;
constexpr int kSampleColumn = 78;
constexpr int kHeadingColumn = 65;
constexpr uint8_t kHeadingColour = 0x1E;

uint8_t cellColour(const MenuRow& row, int x) {
    if (row.cap != 0 && x >= 61 && x <= 63) return row.cap;
    if (row.headingEnd != 0 && x >= kHeadingColumn && x <= row.headingEnd) return kHeadingColour;
    return kPanelColour;
}

int sampleColour(const MenuRow& row, const EditorState& state) {
    if (row.sampleColour >= 0) return row.sampleColour;
    // A door's sample never blinks: without default colours it shows the current colour unblinking.
    if (row.colourRule == ColourRule::Door && !state.defaultColours)
        return (state.background * 16 + state.foreground) & 0xFF;
    return elementColour(row, state) & 0xFF;
}

bool matchesKey(char key, int code) {
    if (key == 0) return false;
    if (key >= 'A' && key <= 'Z') return code == key || code == key - 'A' + 'a';
    return code == key;
}

// Draws the menu and waits for a listed key. Codes are matched singly as getch returns them, so the
// second code of a key without a character is taken as a character (Down, 0 then 80, picks the P entry).
// With `extended`, the entries only extended mode places are live too (sample and key).
std::optional<Element> runMenu(const Menu& menu, const DisplayMethod& display, const EditorState& state, bool extended = false) {
    for (int r = 0; r < kMenuRows; ++r) {
        for (int c = 0; c < kPanelWidth; ++c) {
            const int x = kPanelLeft + c;
            display.putch(x, kMenuTop + r, static_cast<unsigned char>(menu[r].text[c]), cellColour(menu[r], x));
        }
    }
    for (int r = 0; r < kMenuRows; ++r) {
        if (menu[r].colourRule != ColourRule::None && (extended || !menu[r].extendedOnly))
            display.putch(kSampleColumn, kMenuTop + r, menu[r].sample, sampleColour(menu[r], state));
    }
    for (;;) {
        const int code = display.getch();
        if (code == key::Enter || code == key::Esc) return std::nullopt;
        for (const MenuRow& row : menu) {
            if ((extended || !row.extendedOnly) && matchesKey(row.key, code)) return row.element;
        }
    }
}

}  // namespace

std::optional<Element> itemsMenu(const DisplayMethod& display, const EditorState& state) {
    return runMenu(itemsMenuTemplate, display, state);
}

std::optional<Element> creaturesMenu(const DisplayMethod& display, const EditorState& state) {
    return runMenu(creaturesMenuTemplate, display, state);
}

std::optional<Element> terrainsMenu(const DisplayMethod& display, const EditorState& state) {
    return runMenu(terrainsMenuTemplate, display, state);
}

std::optional<Element> extendedCreaturesMenu(const DisplayMethod& display, const EditorState& state) {
    return runMenu(creaturesMenuTemplate, display, state, true);
}

std::optional<Element> extendedTerrainsMenu(const DisplayMethod& display, const EditorState& state) {
    return runMenu(terrainsMenuTemplate, display, state, true);
}
